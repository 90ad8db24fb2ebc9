// The HTTP client of the update exchange: one object per exchange, one fresh connection,
// one GET, the answer body as raw bytes.
//
//   HttpClient client;
//   client.Request.ContentType = "Text/Html";
//   client.Request.UserAgent = "TarnWick+";
//   std::string body = FetchText(client, address);  // throws FetchError
#pragma once

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "client/name_lookup.h"

// Any failure of the exchange.
class FetchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Name resolution, connection refused or reset, closed before the headers, time-out.
class SocketError : public FetchError {
 public:
  using FetchError::FetchError;
};

// An answer that is not a plain 2xx (redirects and Location are never followed), or one
// larger than the client accepts.
class HttpProtocolError : public FetchError {
 public:
  using FetchError::FetchError;
};

// Resolving, connecting, sending and receiving together; a resolver that hangs or a server
// that accepts and never answers, or answers a byte at a time, must not hold the window
// for ever.
inline constexpr std::chrono::milliseconds kExchangeTimeLimit{20'000};
// The answer is an address text; anything near this size is not one. Counted on the
// decoded body, so a chunked answer is held to it as well.
inline constexpr std::size_t kBodyLimit = 1 << 20;
// The status line and headers together. Servers cap theirs at 8 to 16 KiB a header and
// proxies well below this; an answer carrying a few large cookies still fits.
inline constexpr std::size_t kHeaderLimit = 64 << 10;

struct HttpRequestHeaders {
  std::string ContentType;
  std::string UserAgent;
};

class HttpClient {
 public:
  HttpRequestHeaders Request;
  std::chrono::milliseconds TimeLimit = kExchangeTimeLimit;
  std::size_t BodyLimit = kBodyLimit;
  // IPv4 only, whatever the host also has.
  NameLookup Lookup = SystemIpv4Lookup;

  std::string Get(std::string_view address);
};

inline std::string FetchText(HttpClient& client, std::string_view address) { return client.Get(address); }
