// Prints the texts of every visible top-level window and of its children, one window a
// line, in UTF-8: how a test outside Wine reads what a message box says.
//
//   window_texts.exe   ->   "tarnwick-e2e | 安装完成！ | 确定"
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  std::string bytes(text.size() * 4, '\0');
  bytes.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                            bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                                            nullptr)));
  return bytes;
}

std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

}  // namespace

int main() {
  EnumWindows(
      [](HWND window, LPARAM) -> BOOL {
        if (!IsWindowVisible(window)) return TRUE;
        std::wstring line = TextOf(window);
        EnumChildWindows(
            window,
            [](HWND child, LPARAM context) -> BOOL {
              *reinterpret_cast<std::wstring*>(context) += L" | " + TextOf(child);
              return TRUE;
            },
            reinterpret_cast<LPARAM>(&line));
        std::printf("%s\n", Utf8(line).c_str());
        return TRUE;
      },
      0);
  return 0;
}
