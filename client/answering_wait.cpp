/*
 * Waits on a handle from the GUI thread while pumping that thread's message queue in bounded
 * rounds, dropping mouse and keyboard input that the pass predicate does not accept. WaitAnswering
 * loops on MsgWaitForMultipleObjectsEx and works out the remaining time from a tick-count deadline
 * on each round. RunAnswering starts the work on a new thread, waits on that thread's handle, and
 * rethrows whatever the work threw. The two threads share the Work record: the work thread writes
 * its failure, and the waiting thread reads it only after that thread has ended.
 */
#include "client/answering_wait.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "client/owned_handle.h"

namespace {

// A flood of posted messages must not keep the wait from seeing its object signalled.
constexpr int kMessagesPerRound = 64;

bool IsUserInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

// False when a quit request came.
bool AnswerQueuedMessages(const InputPass& passes) {
  MSG message;
  // One call handles at most kMessagesPerRound messages and then returns true, so the wait runs
  // again and a signalled object, which takes index 0, wins over the input that is still queued.
  for (int handled = 0; handled < kMessagesPerRound && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++handled) {
    if (message.message == WM_QUIT) {
      // Putting the quit request back lets the outer message loop still see it after the wait
      // returns Quit.
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    // Non-input messages are always dispatched; input is kept only when passes is set and returns
    // true.
    if (IsUserInput(message.message) && !(passes && passes(message))) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return true;
}

DWORD MillisecondsLeft(ULONGLONG deadline) {
  const ULONGLONG now = GetTickCount64();
  // Past the deadline the wait gets 0, so it only polls: it reports the object or queued input, or
  // else TimedOut.
  if (now >= deadline) return 0;
  // INFINITE itself is not a length.
  return static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, INFINITE - 1));
}

struct Work {
  const std::function<void()>& run;
  std::exception_ptr failure;
};

DWORD WINAPI RunWork(void* parameter) {
  auto* work = static_cast<Work*>(parameter);
  try {
    work->run();
  } catch (...) {
    work->failure = std::current_exception();
  }
  return 0;
}

}  // namespace

WaitEnd WaitAnswering(HANDLE object, std::chrono::milliseconds limit, const InputPass& passes) {
  const bool unlimited = limit == kNoWaitLimit;
  // With a 60000 ms limit at tick 1000, the deadline is tick 61000; an unlimited wait never reads
  // it.
  const ULONGLONG deadline = unlimited ? 0 : GetTickCount64() + static_cast<ULONGLONG>(limit.count());
  for (;;) {
    const DWORD left = unlimited ? INFINITE : MillisecondsLeft(deadline);
    // Input already queued wakes the wait too, not only input that arrives during it.
    const DWORD woken = MsgWaitForMultipleObjectsEx(1, &object, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woken == WAIT_OBJECT_0) return WaitEnd::Signalled;
    if (woken == WAIT_TIMEOUT) return WaitEnd::TimedOut;
    if (woken != WAIT_OBJECT_0 + 1) return WaitEnd::Failed;
    if (!AnswerQueuedMessages(passes)) return WaitEnd::Quit;
  }
}

void RunAnswering(const std::function<void()>& work, const InputPass& passes) {
  Work running{work, nullptr};
  const OwnedHandle thread(CreateThread(nullptr, 0, RunWork, &running, 0, nullptr));
  if (!thread.valid()) throw std::runtime_error("Cannot start a thread (error " + std::to_string(GetLastError()) + ")");
  // running lives on this stack and the thread uses it, so the thread must end before the return;
  // after Quit or Failed the wait blocks without pumping.
  if (WaitAnswering(thread.get(), kNoWaitLimit, passes) != WaitEnd::Signalled) {
    WaitForSingleObject(thread.get(), INFINITE);
  }
  if (running.failure) std::rethrow_exception(running.failure);
}
