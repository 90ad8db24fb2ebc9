// What reaches the running service from outside its own thread: the stop request (from
// the service control manager's thread) and news of the machine, a resume from sleep or a
// change of its addresses (from the manager's thread and the system's notification thread).
//
//   ServiceSignals signals;
//   signals.WaitUntil(next_update);        // the moment came, news arrived or the stop
//   if (signals.StopRaised()) return;
//   MachineNews news = signals.TakeNews();
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

struct MachineNews {
  bool resumed = false;          // back from sleep or hibernation
  bool network_changed = false;  // an IPv4 address added, removed or changed
  bool any() const { return resumed || network_changed; }
};

class ServiceSignals {
 public:
  using Clock = std::chrono::steady_clock;

  void RaiseStop() {
    Change([this] { stop_ = true; });
  }
  void PostResume() {
    Change([this] { news_.resumed = true; });
  }
  void PostNetworkChange() {
    Change([this] { news_.network_changed = true; });
  }

  bool StopRaised() const {
    std::lock_guard lock(mutex_);
    return stop_;
  }

  // The news since the last call; news posted many times in between counts once.
  MachineNews TakeNews() {
    std::lock_guard lock(mutex_);
    const MachineNews news = news_;
    news_ = {};
    return news;
  }

  // Until the moment, the stop or news, whichever comes first.
  void WaitUntil(Clock::time_point moment) const {
    std::unique_lock lock(mutex_);
    changed_.wait_until(lock, moment, [this] { return Woken(); });
  }

  // Whether a wait would end at once.
  bool Pending() const {
    std::lock_guard lock(mutex_);
    return Woken();
  }

 private:
  template <typename Update>
  void Change(Update update) {
    {
      std::lock_guard lock(mutex_);
      update();
    }
    changed_.notify_all();
  }

  bool Woken() const { return stop_ || news_.any(); }

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stop_ = false;
  MachineNews news_;
};
