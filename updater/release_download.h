// The updater's downloads: one GET whose body streams to a sink as it arrives, bounded
// in bytes, in total time and by a slowest rate, and abandoned within a tenth of a second
// of a cancel from another thread.
//
//   std::atomic<bool> cancel{false};
//   std::uint64_t got = DownloadBody(address, release.installer_size, DownloadLimits{}, cancel,
//                                    [&](std::span<const std::uint8_t> bytes) { file.Write(bytes); },
//                                    [&](std::uint64_t so_far) { window.ShowBytes(so_far); });
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// A whole download may take this long, however steadily it comes.
inline constexpr std::chrono::milliseconds kDownloadTimeLimit{15 * 60 * 1000};
// Within each window of this length at least kSlowestRate bytes a second must arrive: a
// server that drips, or that says nothing at all, is given up on after one window.
inline constexpr std::chrono::milliseconds kRateWindow{15'000};
inline constexpr std::uint64_t kSlowestRate = 4096;
// Cancel and the bounds are looked at, and progress reported, this often.
inline constexpr std::chrono::milliseconds kDownloadPollInterval{100};

struct DownloadLimits {
  std::chrono::milliseconds total = kDownloadTimeLimit;
  std::chrono::milliseconds rate_window = kRateWindow;
  std::uint64_t slowest_rate = kSlowestRate;  // bytes per second
};

enum class DownloadFailure {
  Network,    // no connection, reset, closed early, an answer that is not HTTP
  Refused,    // an answer other than 2xx
  TooLarge,   // more bytes than the bound, announced or sent
  TooSlow,    // below the slowest rate over a window
  TooLong,    // past the total time
  Cancelled,
};

class DownloadError : public std::runtime_error {
 public:
  DownloadError(DownloadFailure reason, const std::string& detail) : std::runtime_error(detail), reason_(reason) {}
  DownloadFailure reason() const { return reason_; }

 private:
  DownloadFailure reason_;
};

using DownloadSink = std::function<void(std::span<const std::uint8_t>)>;
using DownloadProgress = std::function<void(std::uint64_t bytes_so_far)>;

// Fetches `address` ("http://host[:port]/path"); never reads past `max_bytes` of body.
// Returns the number of bytes handed to the sink. An exception from the sink ends the
// download and comes out of here.
std::uint64_t DownloadBody(std::string_view address, std::uint64_t max_bytes, const DownloadLimits& limits,
                           const std::atomic<bool>& cancel, const DownloadSink& sink,
                           const DownloadProgress& progress = {});
