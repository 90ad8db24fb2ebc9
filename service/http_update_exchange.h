// The service's exchange: the client's bounded HTTP exchange with the window's headers,
// on a thread of its own so that a stop need not wait for it.
#pragma once

#include <chrono>

#include "client/http_client.h"
#include "service/update_cycle.h"

class HttpUpdateExchange : public UpdateExchange {
 public:
  explicit HttpUpdateExchange(std::chrono::milliseconds time_limit = kExchangeTimeLimit)
      : time_limit_(time_limit) {}

  std::optional<std::string> Fetch(const std::string& address, const ServiceSignals& signals) override;
  std::string FetchToEnd(const std::string& address) override;

 private:
  std::chrono::milliseconds time_limit_;
};
