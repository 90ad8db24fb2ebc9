// Finding the update server's addresses: IPv4 only, and never longer than the exchange may
// take.
//
// The update service registers the address a request comes from, so the request has to
// leave over IPv4, the address the user means; and a machine whose IPv6 path is broken
// must not spend the whole time bound on it.
//
// A look-up cannot be cancelled once the system has it, so it runs on a thread of its own
// that the caller stops waiting for at its deadline; the thread then ends alone and its
// result is dropped. While such a look-up of a host is still under way, the next exchange
// with that host waits for the same one instead of starting another, so a resolver that
// hangs for a day leaves one thread behind, not one per exchange.
//
//   std::vector<Ipv4Endpoint> endpoints = LookUpBefore(SystemIpv4Lookup, "example.net", "80", deadline);
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Ipv4Endpoint {
  std::uint32_t address = 0;  // in host byte order: 127.0.0.1 is 0x7F000001
  std::uint16_t port = 0;
};

// Host name and decimal port in, the host's IPv4 endpoints out; a failure is a SocketError.
using NameLookup = std::function<std::vector<Ipv4Endpoint>(const std::string& host, const std::string& port)>;

// The system's resolver, asked for IPv4 addresses only.
std::vector<Ipv4Endpoint> SystemIpv4Lookup(const std::string& host, const std::string& port);

// Runs `lookup` and waits for it until `deadline` at the latest. Throws SocketError when
// the deadline comes first or the look-up finds nothing; passes the look-up's own errors on.
std::vector<Ipv4Endpoint> LookUpBefore(const NameLookup& lookup, const std::string& host, const std::string& port,
                                       std::chrono::steady_clock::time_point deadline);
