/*
 * Tests WaitAnswering and RunAnswering, which wait on the calling GUI thread while still pumping
 * its messages. The tests use real windows, threads and events. CountingWindow counts input and
 * WM_APP messages that reach its procedure, and DelayedEvent sets a manual-reset event from a
 * helper thread after a delay. The tests cover dropped and filtered input, promptly answered sent
 * messages, WM_QUIT ending the wait and staying queued, the time limit, and RunAnswering finishing
 * its work and passing on its exception.
 */
#include "client/answering_wait.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A plain window of this thread that counts what reaches its procedure.
class CountingWindow {
 public:
  CountingWindow() {
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = Procedure;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.lpszClassName = "AnsweringWaitTest";
    // The result is ignored: in later tests the class is already registered, and CreateWindowExA
    // still finds it by name.
    RegisterClassA(&window_class);
    window_ = CreateWindowExA(0, "AnsweringWaitTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    // Messages sent while CreateWindowExA runs arrive before this pointer is stored, which is why
    // the procedure checks self for null.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~CountingWindow() { DestroyWindow(window_); }
  CountingWindow(const CountingWindow&) = delete;
  CountingWindow& operator=(const CountingWindow&) = delete;

  HWND Handle() const { return window_; }
  // input counts the five input messages the procedure lists; posted counts WM_APP only.
  int input = 0;
  int posted = 0;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<CountingWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_KEYDOWN ||
                 message == WM_CHAR || message == WM_NCLBUTTONDOWN)) {
      ++self->input;
    }
    if (self && message == WM_APP) ++self->posted;
    return DefWindowProcA(window, message, wparam, lparam);
  }

  HWND window_;
};

// An event that another thread sets after a while.
class DelayedEvent {
 public:
  explicit DelayedEvent(std::chrono::milliseconds delay)
      : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)), setter_([this, delay] {
          std::this_thread::sleep_for(delay);
          SetEvent(event_);
        }) {}
  // Joining first means SetEvent has run before the handle closes; the destructor therefore waits
  // out the whole delay, 3 s for the quit test's event.
  ~DelayedEvent() {
    setter_.join();
    CloseHandle(event_);
  }
  HANDLE Handle() const { return event_; }

 private:
  HANDLE event_;
  std::thread setter_;
};

ULONGLONG ThreadCpuMilliseconds() {
  FILETIME created, ended, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
  const auto ticks = [](FILETIME time) { return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime; };
  // FILETIME counts 100 ns units, so dividing by 10 000 gives milliseconds: 2 500 000 units are
  // 250 ms.
  return (ticks(kernel) + ticks(user)) / 10'000;
}

TEST(AnsweringWaitTest, InputIsDroppedAndEverythingElseIsHandledWhileWaiting) {
  CountingWindow window;
  const HWND target = window.Handle();
  DelayedEvent done(600ms);
  std::thread user([target] {
    // The delay makes the messages arrive while the wait is already running.
    std::this_thread::sleep_for(100ms);
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PostMessageA(target, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageA(target, WM_CHAR, 'a', 1);
    PostMessageA(target, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    PostMessageA(target, WM_APP, 0, 0);
  });
  EXPECT_EQ(WaitAnswering(done.Handle(), 5s), WaitEnd::Signalled);
  user.join();
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  EXPECT_EQ(window.input, 0) << "input during the wait is gone for good";
  EXPECT_EQ(window.posted, 1) << "other posted messages are handled during the wait";
}

TEST(AnsweringWaitTest, InputThatPassesReachesItsWindow) {
  CountingWindow window;
  DelayedEvent done(300ms);
  // Posted before the wait starts; the filter passes only the button-down, so the button-up is
  // dropped and the count ends at 1.
  PostMessageA(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
  PostMessageA(window.Handle(), WM_LBUTTONUP, 0, 0);
  const HWND target = window.Handle();
  EXPECT_EQ(WaitAnswering(done.Handle(), 5s,
                          [target](const MSG& input) { return input.hwnd == target && input.message == WM_LBUTTONDOWN; }),
            WaitEnd::Signalled);
  EXPECT_EQ(window.input, 1);
}

TEST(AnsweringWaitTest, SentMessagesAreAnsweredAtOnceThroughoutTheWait) {
  CountingWindow window;
  const HWND target = window.Handle();
  DelayedEvent done(1500ms);
  std::atomic<long long> slowest_ms{0};
  std::atomic<int> unanswered{0};
  // A message sent from another thread is handled only while the receiving thread pumps, so a
  // reply within 100 ms over 1300 ms of asking shows the wait answers throughout; the 1000 ms send
  // timeout counts what never got an answer.
  std::thread asker([&] {
    const auto end = std::chrono::steady_clock::now() + 1300ms;
    while (std::chrono::steady_clock::now() < end) {
      const auto asked = std::chrono::steady_clock::now();
      DWORD_PTR result = 0;
      if (!SendMessageTimeoutA(target, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result)) ++unanswered;
      const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
      slowest_ms = std::max<long long>(slowest_ms, took.count());
      std::this_thread::sleep_for(10ms);
    }
  });
  EXPECT_EQ(WaitAnswering(done.Handle(), 5s), WaitEnd::Signalled);
  asker.join();
  EXPECT_EQ(unanswered, 0);
  EXPECT_LT(slowest_ms, 100);
}

TEST(AnsweringWaitTest, AQuitRequestEndsTheWaitAndStaysQueuedWithoutSpinning) {
  // Set only after 3 s, beyond the 2 s check, so only the quit can end the wait in time.
  DelayedEvent never_in_time(3s);
  const DWORD gui_thread = GetCurrentThreadId();
  std::thread closer([gui_thread] {
    std::this_thread::sleep_for(200ms);
    // The wParam of 7 is checked at the end to show that the queued quit is this one.
    PostThreadMessageA(gui_thread, WM_QUIT, 7, 0);
  });
  const ULONGLONG started = GetTickCount64();
  const ULONGLONG cpu_before = ThreadCpuMilliseconds();
  EXPECT_EQ(WaitAnswering(never_in_time.Handle(), 10s), WaitEnd::Quit);
  EXPECT_LT(GetTickCount64() - started, 2000u);
  closer.join();
  // A second wait after the quit returns at once too instead of spinning on the queued quit.
  EXPECT_EQ(WaitAnswering(never_in_time.Handle(), 10s), WaitEnd::Quit);
  // Under 200 ms of CPU for both waits means neither busy-loops on the quit still in the queue.
  EXPECT_LT(ThreadCpuMilliseconds() - cpu_before, 200u);
  MSG message;
  // The quit must still be queued for the thread's own message loop.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 7u);
}

TEST(AnsweringWaitTest, TheLimitEndsAWaitForSomethingThatNeverComes) {
  DelayedEvent late(1500ms);
  const ULONGLONG started = GetTickCount64();
  // The 200 ms limit ends the wait long before the event is set at 1500 ms.
  EXPECT_EQ(WaitAnswering(late.Handle(), 200ms), WaitEnd::TimedOut);
  EXPECT_LT(GetTickCount64() - started, 1000u);
}

TEST(AnsweringWaitTest, WorkRunsToItsEndAndItsErrorReachesTheCaller) {
  int result = 0;
  RunAnswering([&] {
    std::this_thread::sleep_for(100ms);
    result = 42;
  });
  EXPECT_EQ(result, 42);
  // An exception thrown inside the work reaches the caller with its own type.
  EXPECT_THROW(RunAnswering([] { throw std::runtime_error("refused"); }), std::runtime_error);
}

TEST(AnsweringWaitTest, AfterAQuitRequestTheWorkStillEndsBeforeTheCallReturns) {
  const DWORD gui_thread = GetCurrentThreadId();
  std::thread closer([gui_thread] {
    std::this_thread::sleep_for(100ms);
    PostThreadMessageA(gui_thread, WM_QUIT, 0, 0);
  });
  std::atomic<bool> finished{false};
  // The work runs 600 ms, well past the quit that arrives at 100 ms, and the call still returns
  // only after it has finished.
  RunAnswering([&] {
    std::this_thread::sleep_for(600ms);
    finished = true;
  });
  closer.join();
  EXPECT_TRUE(finished) << "the work may use what the caller owns";
  MSG message;
  EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
