/*
 * Reads text into a buffer sized from the reported length plus the terminator.
 */
#include "toolkit/windows/window_text.h"

#include <algorithm>

#include "toolkit/graphics/gbk_text.h"

void SetWindowGbkText(HWND window, std::string_view gbk) { SetWindowTextW(window, WideFromGbk(gbk).c_str()); }

std::wstring WindowWideText(HWND window) {
  const int length = std::max(GetWindowTextLengthW(window), 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  // Cut to the characters actually copied, at most length; a failed copy (0) leaves it empty.
  text.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
  return text;
}

std::optional<std::string> WindowGbkText(HWND window) { return GbkFromWide(WindowWideText(window)); }
