#include "service/update_cycle.h"

#include "client/io_error.h"

UpdateCycle::UpdateCycle(CycleClock& clock, SettingsReader read_settings, UpdateExchange& exchange, TroubleLog log)
    : clock_(clock), read_settings_(std::move(read_settings)), exchange_(exchange), log_(std::move(log)) {}

void UpdateCycle::Run(const StopSignal& stop) {
  for (CycleClock::TimePoint next = clock_.Now();;) {
    if (clock_.SleepUntil(next, stop)) return;
    const std::optional<std::chrono::milliseconds> interval = Turn(stop);
    if (!interval) return;
    // Counted from the end of the exchange, as the window's timer is.
    next = clock_.Now() + *interval;
  }
}

std::optional<std::chrono::milliseconds> UpdateCycle::Turn(const StopSignal& stop) {
  ClientSettings settings;
  try {
    settings = read_settings_();
  } catch (const InOutError& error) {
    ReportTrouble(error.what());
    return kServiceNotConnectedInterval;
  }
  reported_trouble_.clear();
  if (settings.UserName.empty()) return kServiceNotConnectedInterval;

  const std::optional<std::string> body = exchange_.Fetch(
      BuildLoginAddress(script_address_, settings.UserName, settings.UserPassword, local_time_()), stop);
  if (!body) return std::nullopt;
  if (body->empty()) {
    logged_in_.reset();
    return kServiceNotConnectedInterval;
  }
  logged_in_ = std::move(settings);
  return kServiceConnectedInterval;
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
