/*
 * Drives the service's exchanges. Run sleeps until the schedule's due moment and lets machine news
 * move that moment. Otherwise it calls Turn, which reads the settings, logs in, and remembers
 * which account got an answer so that Finish can send the quit for it. Run returns only when the
 * stop is raised or an exchange is abandoned because of it.
 */
#include "service/update_cycle.h"

#include "client/io_error.h"

UpdateCycle::UpdateCycle(CycleClock& clock, SettingsReader read_settings, UpdateExchange& exchange, TroubleLog log)
    : clock_(clock), read_settings_(std::move(read_settings)), exchange_(exchange), log_(std::move(log)) {}

void UpdateCycle::Run(ServiceSignals& signals) {
  UpdateSchedule schedule(clock_.Now());
  for (;;) {
    clock_.SleepUntil(schedule.Due(), signals);
    if (signals.StopRaised()) return;
    if (const MachineNews news = signals.TakeNews(); news.any()) {
      schedule.NoteNews(clock_.Now(), news);
      continue;
    }
    // A sleep that ended before the due moment, with neither a stop nor news, goes back to sleep
    // instead of starting an exchange early.
    if (clock_.Now() < schedule.Due()) continue;
    // One exchange at a time: news that comes meanwhile waits for its end.
    const CycleClock::TimePoint started = clock_.Now();
    const std::optional<TurnOutcome> outcome = Turn(signals);
    if (!outcome) return;
    // Counted from the end of the exchange, as the window's timer is.
    schedule.NoteTurn(started, clock_.Now(), *outcome);
  }
}

std::optional<TurnOutcome> UpdateCycle::Turn(const ServiceSignals& signals) {
  ClientSettings settings;
  try {
    settings = read_settings_();
  } catch (const InOutError& error) {
    ReportTrouble(error.what());
    return TurnOutcome::NotSent;
  }
  // A successful read clears the remembered trouble, so the same failure is logged again if it
  // comes back later.
  reported_trouble_.clear();
  if (settings.UserName.empty()) return TurnOutcome::NotSent;

  const std::optional<std::string> body = exchange_.Fetch(
      BuildLoginAddress(script_address_, settings.UserName, settings.UserPassword, local_time_()), signals);
  if (!body) return std::nullopt;
  if (body->empty()) {
    logged_in_.reset();
    return TurnOutcome::Failed;
  }
  logged_in_ = std::move(settings);
  return TurnOutcome::Answered;
}

void UpdateCycle::Finish() {
  if (!logged_in_) return;
  exchange_.FetchToEnd(
      BuildQuitAddress(script_address_, logged_in_->UserName, logged_in_->UserPassword, local_time_()));
  logged_in_.reset();
}

void UpdateCycle::ReportTrouble(const std::string& reason) {
  if (reason == reported_trouble_) return;
  reported_trouble_ = reason;
  log_(reason);
}
