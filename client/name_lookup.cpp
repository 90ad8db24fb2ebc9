/*
 * Resolves host names to IPv4 endpoints without waiting past a deadline. Under a global mutex,
 * StartOrJoin reuses the latest PendingLookup when it has the same host and port and is
 * unfinished; otherwise it starts a detached thread that runs the look-up and publishes the result
 * under the record's own mutex. LookUpBefore waits on the record's condition variable until the
 * deadline. The shared_ptr keeps the record alive for the detached thread after every caller has
 * stopped waiting.
 */
#include "client/name_lookup.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "client/http_client.h"

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// One look-up under way, shared by the thread that runs it and everyone waiting for it.
struct PendingLookup {
  // Held as copies, so the thread does not depend on the caller's strings.
  std::string host;
  std::string port;
  std::mutex mutex;
  std::condition_variable finished_signal;
  // Set once, under the mutex, together with endpoints and error.
  bool finished = false;
  std::vector<Ipv4Endpoint> endpoints;
  std::exception_ptr error;
};

// The latest look-up started; it is joined by the next caller for the same host while it
// has not finished.
std::mutex latest_mutex;
// Only one record is kept: a look-up of another host replaces it, and an unfinished earlier
// look-up can then no longer be joined.
std::shared_ptr<PendingLookup> latest;

std::shared_ptr<PendingLookup> StartOrJoin(const NameLookup& lookup, const std::string& host, const std::string& port) {
  std::lock_guard guard(latest_mutex);
  if (latest && latest->host == host && latest->port == port) {
    std::lock_guard state_guard(latest->mutex);
    // A finished record is not reused, so each later call resolves again; results are not cached.
    if (!latest->finished) return latest;
  }
  auto pending = std::make_shared<PendingLookup>();
  pending->host = host;
  pending->port = port;
  try {
    // Both captures are copies, so the thread outlives the caller's lookup function and its own
    // reference to the record.
    std::thread([pending, lookup] {
      std::vector<Ipv4Endpoint> endpoints;
      std::exception_ptr error;
      try {
        endpoints = lookup(pending->host, pending->port);
      } catch (...) {
        error = std::current_exception();
      }
      std::lock_guard state_guard(pending->mutex);
      pending->endpoints = std::move(endpoints);
      pending->error = error;
      pending->finished = true;
      pending->finished_signal.notify_all();
    }).detach();
  } catch (const std::system_error& error) {
    // std::thread throws system_error when no thread can start; callers then see a SocketError
    // like any other resolving failure.
    throw SocketError("resolving " + host + ": no thread to resolve on (" + error.what() + ")");
  }
  latest = pending;
  return pending;
}

}  // namespace

std::vector<Ipv4Endpoint> SystemIpv4Lookup(const std::string& host, const std::string& port) {
  asio::io_context io;
  tcp::resolver resolver(io);
  boost::system::error_code error;
  // No "address configured" flag: a machine whose only IPv4 address is the loopback one
  // still resolves.
  const tcp::resolver::results_type results =
      resolver.resolve(tcp::v4(), host, port, tcp::resolver::numeric_service, error);
  if (error) throw SocketError("resolving " + host + ": " + error.message());
  std::vector<Ipv4Endpoint> endpoints;
  for (const auto& entry : results) {
    const tcp::endpoint endpoint = entry.endpoint();
    if (endpoint.address().is_v4()) endpoints.push_back({endpoint.address().to_v4().to_uint(), endpoint.port()});
  }
  return endpoints;
}

std::vector<Ipv4Endpoint> LookUpBefore(const NameLookup& lookup, const std::string& host, const std::string& port,
                                       std::chrono::steady_clock::time_point deadline) {
  const std::shared_ptr<PendingLookup> pending = StartOrJoin(lookup, host, port);
  std::unique_lock state_lock(pending->mutex);
  // The predicate covers spurious wake-ups; false means the deadline passed with the look-up still
  // unfinished.
  if (!pending->finished_signal.wait_until(state_lock, deadline, [&] { return pending->finished; })) {
    throw SocketError("resolving " + host + ": no answer within the time limit");
  }
  if (pending->error) std::rethrow_exception(pending->error);
  if (pending->endpoints.empty()) throw SocketError("resolving " + host + ": no IPv4 address");
  // A copy, because other waiters may share the same record.
  return pending->endpoints;
}
