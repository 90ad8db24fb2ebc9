// A window's text crosses to Windows here: our GBK bytes go in and come out as Windows'
// wide characters, so the system's own code page never decodes them.
//
//   SetWindowGbkText(window, caption);
//   std::optional<std::string> typed = WindowGbkText(edit_window);  // nothing if not GBK
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

void SetWindowGbkText(HWND window, std::string_view gbk);
std::wstring WindowWideText(HWND window);
// The text as GBK, or nothing when it holds a character GBK cannot carry.
std::optional<std::string> WindowGbkText(HWND window);
