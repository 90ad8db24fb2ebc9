#include "service/http_update_exchange.h"

#include <future>
#include <system_error>
#include <thread>

#include "client/update_request.h"

namespace {

// How often a waiting exchange looks at the stop: well inside the second in which the
// service control manager expects an answer.
constexpr std::chrono::milliseconds kStopLookInterval{50};

std::string FetchBody(const std::string& address, std::chrono::milliseconds time_limit) {
  HttpClient client;
  client.Request.ContentType = kUpdateContentType;
  client.Request.UserAgent = kUpdateUserAgent;
  client.TimeLimit = time_limit;
  try {
    return FetchText(client, address);
  } catch (const std::exception&) {
    // Whatever failed, it counts as an empty answer, as in the window.
    return {};
  }
}

}  // namespace

std::optional<std::string> HttpUpdateExchange::Fetch(const std::string& address, const ServiceSignals& signals) {
  // The thread owns everything it uses, so that an abandoned exchange runs to its own
  // time limit and ends without touching anything of ours.
  std::promise<std::string> answer;
  std::future<std::string> body = answer.get_future();
  try {
    std::thread([answer = std::move(answer), address, limit = time_limit_]() mutable {
      try {
        answer.set_value(FetchBody(address, limit));
      } catch (...) {
        answer.set_exception(std::current_exception());
      }
    }).detach();
  } catch (const std::system_error&) {
    return std::string();  // no thread: the exchange did not happen
  }
  while (body.wait_for(kStopLookInterval) != std::future_status::ready)
    if (signals.StopRaised()) return std::nullopt;
  try {
    return body.get();
  } catch (const std::exception&) {
    // Out of memory: the exchange did not happen.
    return std::string();
  }
}

std::string HttpUpdateExchange::FetchToEnd(const std::string& address) { return FetchBody(address, time_limit_); }
