#include "client/one_copy.h"

#include "toolkit/graphics/gbk_text.h"

namespace {

// Session-wide, so that each user of a shared machine has a copy of their own.
constexpr char kOneCopyMutex[] = "Local\\Tarnwick.Client.OneCopy";
constexpr char kComeForwardMessage[] = "Tarnwick.Client.ComeForward";
// The main window: the component toolkit's form class, with the window's caption.
constexpr char kMainWindowClass[] = "Tarnwick.TForm";
constexpr char kMainWindowCaption[] =
    "Tarnwick\xb6\xaf\xcc\xac\xd3\xf2\xc3\xfb\xbd\xe2\xce\xf6\xbf\xcd\xbb\xa7\xb6\xcb";  // Tarnwick动态域名解析客户端
// A copy started a moment ago may not have shown its window yet.
constexpr ULONGLONG kWindowWaitMs = 10'000;
constexpr DWORD kWindowPollMs = 50;
// A closed copy ends within its exchange's time bound.
constexpr DWORD kClosingCopyWaitMs = 30'000;

HWND ShownMainWindow() {
  const HWND window = FindWindowW(WideFromGbk(kMainWindowClass).c_str(), WideFromGbk(kMainWindowCaption).c_str());
  return window && IsWindowVisible(window) ? window : nullptr;
}

}  // namespace

OneCopyLock::OneCopyLock() : mutex_(CreateMutexA(nullptr, FALSE, kOneCopyMutex)) {
  // Without the mutex (refused by the system) this copy runs as the first: one window too
  // many is better than none.
  first_ = !mutex_ || Take(0);
}

OneCopyLock::~OneCopyLock() {
  if (!mutex_) return;
  if (first_) ReleaseMutex(mutex_);
  CloseHandle(mutex_);
}

bool OneCopyLock::Take(DWORD wait_ms) {
  // Abandoned: the copy that held it ended without letting go, as ending processes do.
  const DWORD taken = WaitForSingleObject(mutex_, wait_ms);
  return taken == WAIT_OBJECT_0 || taken == WAIT_ABANDONED;
}

bool OneCopyLock::WaitToBeFirst() {
  if (!first_) first_ = Take(kClosingCopyWaitMs);
  return first_;
}

UINT ComeForwardMessage() {
  static const UINT message = RegisterWindowMessageA(kComeForwardMessage);
  return message;
}

bool BringRunningCopyForward() {
  const ULONGLONG deadline = GetTickCount64() + kWindowWaitMs;
  HWND window = ShownMainWindow();
  while (!window && GetTickCount64() < deadline) {
    Sleep(kWindowPollMs);
    window = ShownMainWindow();
  }
  if (!window) return false;
  // Windows refuses the foreground to a window that takes it by itself; this process was
  // just started by the user and may hand it on.
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  AllowSetForegroundWindow(process);
  return PostMessageA(window, ComeForwardMessage(), 0, 0) != FALSE;
}
