// Waiting on the GUI thread without looking hung: while the thread waits for something
// (a started command, an exchange on a thread of its own), it goes on answering its
// windows — sent messages, paints, moves, timers — but drops mouse and keyboard input,
// as a disabled window does, so that nothing the user clicks meanwhile runs afterwards.
// A quit request ends the wait and is left for the message loop that owns it.
//
//   WaitEnd end = WaitAnswering(process_handle, std::chrono::seconds(60));
//   RunAnswering([&] { body = client.Get(address); });  // rethrows what the work threw
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

enum class WaitEnd {
  Signalled,  // the object is signalled
  TimedOut,   // the limit ran out first
  Quit,       // a quit request came; it is back in the queue
  Failed,     // the object cannot be waited for
};

// Input that the window still takes during the wait (say, a press on a title bar that
// moves the window); everything else of the mouse and the keyboard is dropped.
using InputPass = std::function<bool(const MSG& input)>;

inline constexpr std::chrono::milliseconds kNoWaitLimit = std::chrono::milliseconds::max();

WaitEnd WaitAnswering(HANDLE object, std::chrono::milliseconds limit, const InputPass& passes = {});

// Runs the work on a thread of its own and waits for its end as above. The work must be
// bounded in time itself: after a quit request the wait goes on, without answering the
// windows (they are closing), until the work ends, so that it never outlives what it uses.
void RunAnswering(const std::function<void()>& work, const InputPass& passes = {});
