// What the service does while it runs: the login request of the window, when the
// schedule says (update_schedule.h), with the user name and password read afresh from the
// settings file before every exchange; at the stop, the quit request when the last answer
// was a success.
//
//   UpdateCycle cycle(clock, settings, exchange, log);
//   cycle.Run(signals);  // returns soon after signals.RaiseStop(), also during an exchange
//   cycle.Finish();      // the quit request, when one is due
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "client/client_settings.h"
#include "client/update_request.h"
#include "service/service_signals.h"
#include "service/update_schedule.h"

// Time as the cycle sees it; tests replace it so that minutes pass at once.
class CycleClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~CycleClock() = default;
  virtual TimePoint Now() = 0;
  // Returns when the moment has come, news arrived or the stop was raised.
  virtual void SleepUntil(TimePoint moment, const ServiceSignals& signals) = 0;
};

class SystemCycleClock : public CycleClock {
 public:
  TimePoint Now() override { return std::chrono::steady_clock::now(); }
  void SleepUntil(TimePoint moment, const ServiceSignals& signals) override { signals.WaitUntil(moment); }
};

// Reads the five settings; raises InOutError when they cannot be read. Never writes.
using SettingsReader = std::function<ClientSettings()>;

// One bounded GET with the window's request headers.
class UpdateExchange {
 public:
  virtual ~UpdateExchange() = default;
  // The answer body, empty when the exchange failed; nothing when the stop came first,
  // in which case the exchange is abandoned.
  virtual std::optional<std::string> Fetch(const std::string& address, const ServiceSignals& signals) = 0;
  // The same, waited for to its end whatever else happens.
  virtual std::string FetchToEnd(const std::string& address) = 0;
};

// Where the reasons that keep the service from working go (the event log).
using TroubleLog = std::function<void(const std::string& reason)>;

class UpdateCycle {
 public:
  UpdateCycle(CycleClock& clock, SettingsReader read_settings, UpdateExchange& exchange, TroubleLog log);

  void Run(ServiceSignals& signals);
  void Finish();

  // Where the requests go and what the local time is; the update server and the wall
  // clock unless a test says otherwise.
  void SetScriptAddress(std::string script_address) { script_address_ = std::move(script_address); }
  void SetLocalTime(std::function<LocalTime()> local_time) { local_time_ = std::move(local_time); }

 private:
  // One turn: read the settings, log in when there is a name. Nothing when the stop came
  // during the exchange.
  std::optional<TurnOutcome> Turn(const ServiceSignals& signals);
  void ReportTrouble(const std::string& reason);

  CycleClock& clock_;
  SettingsReader read_settings_;
  UpdateExchange& exchange_;
  TroubleLog log_;
  std::string script_address_ = UpdateScriptAddress();
  std::function<LocalTime()> local_time_ = CurrentLocalTime;
  // The account whose last login the server answered with an address: the quit at the
  // stop is for it, whatever the settings file says by then.
  std::optional<ClientSettings> logged_in_;
  // The trouble last written to the log: a file missing for a day is one entry, not 1440.
  std::string reported_trouble_;
};
