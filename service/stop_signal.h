// The service's stop request: raised once from the thread that takes the service control
// manager's requests, seen by the update cycle on its own thread.
//
//   StopSignal stop;
//   if (stop.WaitUntil(next_update)) return;  // stopped before the moment came
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class StopSignal {
 public:
  using Clock = std::chrono::steady_clock;

  void Raise() {
    {
      std::lock_guard lock(mutex_);
      raised_ = true;
    }
    changed_.notify_all();
  }

  bool Raised() const {
    std::lock_guard lock(mutex_);
    return raised_;
  }

  // True when the stop came before the moment.
  bool WaitUntil(Clock::time_point moment) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, moment, [this] { return raised_; });
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool raised_ = false;
};
