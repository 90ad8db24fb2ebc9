// One copy of the program per desktop session: a second start hands the foreground to
// the running copy, asks its window to come forward (restored if minimised) and ends.
// Two copies would both tick and both rewrite the settings file.
//
//   OneCopyLock lock;
//   if (!lock.First() && (BringRunningCopyForward() || !lock.WaitToBeFirst())) return 0;
#pragma once

#include <windows.h>

class OneCopyLock {
 public:
  OneCopyLock();
  OneCopyLock(const OneCopyLock&) = delete;
  OneCopyLock& operator=(const OneCopyLock&) = delete;
  ~OneCopyLock();

  // False when another copy of the program runs in this session.
  bool First() const { return first_; }
  // For a copy whose window has closed but whose process has not ended yet (it finishes
  // an exchange first): waits until it has ended, then this start is the first copy.
  bool WaitToBeFirst();

 private:
  bool Take(DWORD wait_ms);

  HANDLE mutex_;
  bool first_ = false;
};

// The message that the running copy's main window answers by coming forward.
UINT ComeForwardMessage();

// Finds the running copy's visible main window (waiting a moment for a copy that is
// still making it) and asks it to come forward. False when none is shown.
bool BringRunningCopyForward();
