#include "client/one_copy.h"

namespace {

// Session-wide, so that each user of a shared machine has a copy of their own.
constexpr char kOneCopyMutex[] = "Local\\Tarnwick.Client.OneCopy";
constexpr char kComeForwardMessage[] = "Tarnwick.Client.ComeForward";
// The main window: the component toolkit's form class, with the window's caption.
constexpr char kMainWindowClass[] = "Tarnwick.TForm";
constexpr char kMainWindowCaption[] =
    "Tarnwick\xb6\xaf\xcc\xac\xd3\xf2\xc3\xfb\xbd\xe2\xce\xf6\xbf\xcd\xbb\xa7\xb6\xcb";  // Tarnwick动态域名解析客户端
// A copy started a moment ago may not have made its window yet.
constexpr ULONGLONG kWindowWaitMs = 10'000;
constexpr DWORD kWindowPollMs = 50;

}  // namespace

OneCopyLock::OneCopyLock()
    : mutex_(CreateMutexA(nullptr, FALSE, kOneCopyMutex)), first_(mutex_ && GetLastError() != ERROR_ALREADY_EXISTS) {
  // Without the mutex (refused by the system) this copy runs as the first: one window too
  // many is better than none.
  if (!mutex_) first_ = true;
}

OneCopyLock::~OneCopyLock() {
  if (mutex_) CloseHandle(mutex_);
}

UINT ComeForwardMessage() {
  static const UINT message = RegisterWindowMessageA(kComeForwardMessage);
  return message;
}

bool BringRunningCopyForward() {
  const ULONGLONG deadline = GetTickCount64() + kWindowWaitMs;
  HWND window = FindWindowA(kMainWindowClass, kMainWindowCaption);
  while (!window && GetTickCount64() < deadline) {
    Sleep(kWindowPollMs);
    window = FindWindowA(kMainWindowClass, kMainWindowCaption);
  }
  if (!window) return false;
  // Windows refuses the foreground to a window that takes it by itself; this process was
  // just started by the user and may hand it on.
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  AllowSetForegroundWindow(process);
  return PostMessageA(window, ComeForwardMessage(), 0, 0) != FALSE;
}
