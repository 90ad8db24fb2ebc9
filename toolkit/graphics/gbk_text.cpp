#include "toolkit/graphics/gbk_text.h"

#include <windows.h>

#include <climits>

namespace {
int ClampedLength(std::size_t size) { return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size); }

// WC_NO_BEST_FIT_CHARS: without it a character outside GBK may be replaced by a look-alike
// (a full-width letter by its half-width one) and the refusal below would never see it.
std::string Encode(std::wstring_view wide, BOOL* used_default) {
  if (wide.empty()) return {};
  const int length = ClampedLength(wide.size());
  const int bytes = WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0, nullptr,
                                        used_default);
  if (bytes <= 0) return {};
  std::string gbk(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), length, gbk.data(), bytes, nullptr,
                      used_default);
  return gbk;
}
}  // namespace

std::wstring WideFromGbk(std::string_view gbk) {
  if (gbk.empty()) return {};
  const int length = ClampedLength(gbk.size());
  const int wide_length = MultiByteToWideChar(kGbkCodePage, 0, gbk.data(), length, nullptr, 0);
  if (wide_length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
  MultiByteToWideChar(kGbkCodePage, 0, gbk.data(), length, wide.data(), wide_length);
  return wide;
}

std::optional<std::string> GbkFromWide(std::wstring_view wide) {
  BOOL used_default = FALSE;
  std::string gbk = Encode(wide, &used_default);
  if (used_default || (!wide.empty() && gbk.empty())) return std::nullopt;
  // The default-character flag is the documented answer, but a lone surrogate or a
  // character the table maps one way only would still pass it: only a text that decodes
  // back to itself is kept.
  if (WideFromGbk(gbk) != wide) return std::nullopt;
  return gbk;
}

std::string GbkFromWideLossy(std::wstring_view wide) {
  BOOL used_default = FALSE;
  return Encode(wide, &used_default);
}
