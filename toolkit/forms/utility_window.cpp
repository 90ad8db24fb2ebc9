#include "toolkit/forms/utility_window.h"

#include <stdexcept>
#include <string>

#include "toolkit/forms/timer.h"
#include "toolkit/windows/menu_owner_draw.h"
#include "toolkit/windows/uncaught_exception.h"

namespace {

LRESULT CALLBACK UtilityProcedure(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  TMessage message{msg, wparam, lparam, 0};
  try {
    switch (msg) {
      case WM_TIMER:
        TTimer::Tick(wparam);
        return 0;
      case WM_MEASUREITEM:
      case WM_DRAWITEM:
        if (HandleMenuOwnerDraw(message)) return message.result;
        break;
      case WM_MENUCHAR:
        if (HandleMenuChar(message)) return message.result;
        break;
      default:
        break;
    }
  } catch (...) {
    HandleUncaughtException(std::current_exception());
    return 0;
  }
  return DefWindowProcW(window, msg, wparam, lparam);
}

ATOM UtilityClass() {
  static const ATOM atom = [] {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = UtilityProcedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"Tarnwick.Utility";
    return RegisterClassW(&window_class);
  }();
  return atom;
}

HWND MakeUtilityWindow(HWND parent, const char* what) {
  HWND made = CreateWindowExW(WS_EX_TOOLWINDOW, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(UtilityClass())), L"", WS_POPUP, 0, 0, 0, 0, parent,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!made) throw std::runtime_error(std::string("Cannot create the program's ") + what);
  return made;
}

}  // namespace

HWND UtilityWindow() {
  // Message-only: it never shows, so the window system has nothing to set up for it.
  static const HWND window = MakeUtilityWindow(HWND_MESSAGE, "utility window");
  return window;
}

HWND MenuOwnerWindow() {
  // A real (hidden) window rather than a message-only one: a pop-up menu needs an owner
  // that can be made foreground. Made when a menu first needs it.
  static const HWND window = MakeUtilityWindow(nullptr, "menu owner window");
  return window;
}
