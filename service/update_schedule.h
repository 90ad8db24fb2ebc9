// When the service's next exchange is due. The ordinary rhythm is the window's: five
// minutes after an answer with an address, one minute after anything else. The machine's
// news (a resume, a changed address) brings the next exchange forward; an exchange that
// fails soon after news, or after the start, is tried again after short back-off steps;
// and no two requests are ever closer than the floor.
//
//   UpdateSchedule schedule(now);                  // due at once
//   schedule.NoteNews(now, news);                  // due soon
//   schedule.NoteTurn(started, ended, TurnOutcome::Failed);
//   clock.SleepUntil(schedule.Due(), signals);
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>

#include "service/service_signals.h"

enum class TurnOutcome {
  Answered,  // the server answered an address
  Failed,    // a request went out and no address came back
  NotSent,   // no user name, or settings that could not be read
};

inline constexpr std::chrono::milliseconds kServiceConnectedInterval{300'000};
inline constexpr std::chrono::milliseconds kServiceNotConnectedInterval{60'000};
// After news or the start, while the network may still be coming up.
inline constexpr std::array<std::chrono::milliseconds, 3> kBackOffSteps{
    std::chrono::milliseconds(10'000), std::chrono::milliseconds(30'000), std::chrono::milliseconds(60'000)};
// Never more than one request in this time, however often the network flaps.
inline constexpr std::chrono::milliseconds kRequestFloor{10'000};
// A network coming up raises several changes within moments: they make one exchange.
inline constexpr std::chrono::milliseconds kNetworkSettle{2'000};

class UpdateSchedule {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  explicit UpdateSchedule(TimePoint start) : due_(start) {}

  TimePoint Due() const { return due_; }

  // A resume makes the next exchange due at once, a network change after the settling
  // time; an exchange due earlier stays so.
  void NoteNews(TimePoint now, const MachineNews& news);
  void NoteTurn(TimePoint started, TimePoint ended, TurnOutcome outcome);

 private:
  TimePoint NotBeforeFloor(TimePoint moment) const;

  TimePoint due_;
  std::optional<TimePoint> last_request_;
  // The next back-off step, while failures follow news or the start; none once an
  // exchange succeeded or the steps are used up.
  std::optional<std::size_t> back_off_step_{0};
};
