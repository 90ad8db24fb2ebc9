/*
 * Keeps the due moment of the next exchange. News pulls it forward and restarts the back-off, and
 * each turn sets it from the turn's end. Every result is held at least the floor after the last
 * request that actually went out.
 */
#include "service/update_schedule.h"

#include <algorithm>

void UpdateSchedule::NoteNews(TimePoint now, const MachineNews& news) {
  back_off_step_ = 0;
  const TimePoint wanted = news.resumed ? now : now + kNetworkSettle;
  due_ = std::min(due_, NotBeforeFloor(wanted));
}

void UpdateSchedule::NoteTurn(TimePoint started, TimePoint ended, TurnOutcome outcome) {
  switch (outcome) {
    case TurnOutcome::Answered:
      last_request_ = started;
      back_off_step_.reset();
      due_ = ended + kServiceConnectedInterval;
      break;
    case TurnOutcome::Failed:
      last_request_ = started;
      // After news or the start, failures wait 10 s, 30 s and then 60 s; once the steps are used
      // up, the index is dropped and the one-minute rhythm applies.
      if (back_off_step_ && *back_off_step_ < kBackOffSteps.size()) {
        due_ = ended + kBackOffSteps[(*back_off_step_)++];
      } else {
        back_off_step_.reset();
        due_ = ended + kServiceNotConnectedInterval;
      }
      break;
    case TurnOutcome::NotSent:
      // Nothing went to the server: the back-off waits for a request that can fail.
      due_ = ended + kServiceNotConnectedInterval;
      break;
  }
  due_ = NotBeforeFloor(due_);
}

UpdateSchedule::TimePoint UpdateSchedule::NotBeforeFloor(TimePoint moment) const {
  return last_request_ ? std::max(moment, *last_request_ + kRequestFloor) : moment;
}
