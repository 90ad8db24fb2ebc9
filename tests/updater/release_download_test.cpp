// The updater's download against a scripted server on 127.0.0.1: what it keeps, and each
// way a server can try to hold it or flood it.
#include "updater/release_download.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "tests/support/scripted_server.h"

namespace {

using namespace std::chrono_literals;

// Short windows, so that the slow cases end quickly; the same code paths as the defaults.
constexpr DownloadLimits kQuickLimits{3000ms, 400ms, 1000};
// Bounds so far off that only a cancel can end the download within the test.
constexpr DownloadLimits kPatientLimits{600'000ms, 600'000ms, 1};

// Collects what one download hands on: the bytes the sink received, the returned count, the
// failure reason and message, and the last progress count.
struct Outcome {
  std::string body;
  std::uint64_t returned = 0;
  std::optional<DownloadFailure> failure;
  std::uint64_t last_progress = 0;
  std::string detail;
};

// The sink appends every piece, and the progress callback keeps only the latest count. Only
// DownloadError is caught, so any other exception passes through to the test.
Outcome Download(const ScriptedServer& server, std::uint64_t max_bytes, const DownloadLimits& limits,
                 const std::atomic<bool>& cancel) {
  Outcome outcome;
  try {
    outcome.returned = DownloadBody(
        server.Address("/tarnupd/setup.exe"), max_bytes, limits, cancel,
        [&](std::span<const std::uint8_t> bytes) { outcome.body.append(bytes.begin(), bytes.end()); },
        [&](std::uint64_t so_far) { outcome.last_progress = so_far; });
  } catch (const DownloadError& error) {
    outcome.failure = error.reason();
    outcome.detail = error.what();
  }
  return outcome;
}

// The same download with a cancel flag that is never set.
Outcome Download(const ScriptedServer& server, std::uint64_t max_bytes, const DownloadLimits& limits) {
  std::atomic<bool> cancel{false};
  return Download(server, max_bytes, limits, cancel);
}

std::string Answer(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// 200000 bytes plus "end" make 200003, and a body cut short or shifted differs at its tail.
const std::string kInstaller = std::string(200'000, 'i') + "end";

// A limit equal to the exact size is accepted, and the last progress report equals it. The request
// must be exactly these lines, with the server's port in Host.
TEST(ReleaseDownload, HandsOnTheWholeBodyOfTheSignedSize) {
  ScriptedServer server({ScriptedAnswer::Reply(Answer(kInstaller))});
  const Outcome outcome = Download(server, kInstaller.size(), kQuickLimits);
  ASSERT_FALSE(outcome.failure) << outcome.detail;
  EXPECT_EQ(outcome.body, kInstaller);
  EXPECT_EQ(outcome.returned, kInstaller.size());
  EXPECT_EQ(outcome.last_progress, kInstaller.size());
  EXPECT_EQ(server.Requests()[0],
            "GET /tarnupd/setup.exe HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) +
                "\r\nUser-Agent: tarnupd\r\nConnection: close\r\n\r\n");
}

// With no Content-Length, the body ends when the connection closes, and it is accepted at exactly
// the signed size.
TEST(ReleaseDownload, TakesABodyThatEndsWithTheConnection) {
  ScriptedServer server({ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\n\r\n" + kInstaller)});
  const Outcome outcome = Download(server, kInstaller.size(), kQuickLimits);
  ASSERT_FALSE(outcome.failure) << outcome.detail;
  EXPECT_EQ(outcome.body, kInstaller);
}

struct Hostile {
  const char* what;
  ScriptedAnswer answer;
  DownloadFailure failure;
};

void PrintTo(const Hostile& h, std::ostream* out) { *out << h.what; }

class HostileServer : public testing::TestWithParam<Hostile> {};

// Every case must fail, and the sink may never get more than the signed size, even from a server
// that sends more.
TEST_P(HostileServer, IsGivenUpOnWithoutReadingPastTheSize) {
  ScriptedServer server({GetParam().answer});
  const Outcome outcome = Download(server, kInstaller.size(), kQuickLimits);
  ASSERT_TRUE(outcome.failure) << "kept " << outcome.body.size() << " bytes";
  EXPECT_EQ(*outcome.failure, GetParam().failure) << outcome.detail;
  EXPECT_LE(outcome.body.size(), kInstaller.size());
}

// The chunk size is hex 1000, 4096 bytes, and the chunked body has no closing zero chunk. 48
// chunks are 196608 bytes, so the 49th, at 200704, crosses the 200003 limit.
const std::string kChunk = "1000\r\n" + std::string(0x1000, 'c') + "\r\n";

// A Content-Length of 200004 is over the limit before any body is read. The dripping body sends 20
// bytes a second, far below the rate bound. The early end stops after 1000 bytes of the response
// while 200003 were announced. A redirect is refused, not followed.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileServer,
    testing::Values(
        Hostile{"announcing more than the signed size", ScriptedAnswer::Reply(Answer(kInstaller + "x")),
                DownloadFailure::TooLarge},
        Hostile{"sending past the signed size until it closes",
                ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\n\r\n" + kInstaller + std::string(100'000, 'x')),
                DownloadFailure::TooLarge},
        Hostile{"an endless chunked body",
                ScriptedAnswer::Endless("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", kChunk, 0ms),
                DownloadFailure::TooLarge},
        Hostile{"a dripping body",
                ScriptedAnswer::Endless("HTTP/1.1 200 OK\r\nContent-Length: 200003\r\n\r\n", "d", 50ms),
                DownloadFailure::TooSlow},
        Hostile{"a silent server", ScriptedAnswer::Silence(), DownloadFailure::TooSlow},
        Hostile{"a body that ends early", ScriptedAnswer::Reply(Answer(kInstaller).substr(0, 1000)),
                DownloadFailure::Network},
        Hostile{"a refusal", ScriptedAnswer::Reply("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"),
                DownloadFailure::Refused},
        Hostile{"a redirect", ScriptedAnswer::Reply("HTTP/1.1 302 Found\r\nLocation: http://x/\r\n\r\n"),
                DownloadFailure::Refused},
        Hostile{"no HTTP at all", ScriptedAnswer::Reply("MZ\x90\0\3\0\0\0\r\n\r\n"), DownloadFailure::Network}));

// At 2000 bytes a second, the announced 200003 bytes would take about 100 s, so only the total
// time bound can end this download, and it must be reported as TooLong, not TooSlow. The non-empty
// body shows bytes did arrive first.
TEST(ReleaseDownload, ABodySteadyEnoughStillEndsAtTheTotalTimeLimit) {
  // 40 bytes every 20 ms is 2000 bytes a second, twice the slowest rate.
  ScriptedServer server({ScriptedAnswer::Endless("HTTP/1.1 200 OK\r\nContent-Length: 200003\r\n\r\n",
                                                         std::string(40, 's'), 20ms)});
  const Outcome outcome = Download(server, kInstaller.size(), kQuickLimits);
  ASSERT_TRUE(outcome.failure);
  EXPECT_EQ(*outcome.failure, DownloadFailure::TooLong);
  EXPECT_GT(outcome.body.size(), 0u);
}

TEST(ReleaseDownload, NobodyListeningIsANetworkFailure) {
  std::atomic<bool> cancel{false};
  Outcome outcome;
  try {
    // Nothing listens on the port, so the connection fails. No progress callback is passed here.
    DownloadBody("http://127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/x", 10, kQuickLimits, cancel,
                 [](std::span<const std::uint8_t>) {});
  } catch (const DownloadError& error) {
    outcome.failure = error.reason();
  }
  ASSERT_TRUE(outcome.failure);
  EXPECT_EQ(*outcome.failure, DownloadFailure::Network);
}

// The sink's own exception must come out unchanged, not wrapped into a DownloadError.
TEST(ReleaseDownload, AFailingSinkEndsTheDownloadWithItsOwnError) {
  ScriptedServer server({ScriptedAnswer::Reply(Answer(kInstaller))});
  std::atomic<bool> cancel{false};
  EXPECT_THROW(DownloadBody(server.Address("/x"), kInstaller.size(), kQuickLimits, cancel,
                            [](std::span<const std::uint8_t>) { throw std::runtime_error("disk full"); }),
               std::runtime_error);
}

class CancelDuring : public testing::TestWithParam<Hostile> {};

// With bounds that cannot fire, only the cancel can end these; that it ends them as
// "cancelled" shows it was answered before any bound.
TEST_P(CancelDuring, EndsTheDownloadAsCancelled) {
  ScriptedServer server({GetParam().answer});
  std::atomic<bool> cancel{false};
  // Sets the flag from another thread after 300 ms, while the download blocks in the calling
  // thread.
  std::thread canceller([&] {
    std::this_thread::sleep_for(300ms);
    cancel = true;
  });
  // 1ull << 40 is about 1.1e12 bytes, so the size bound cannot fire. Even the 1 ms chunked body
  // delivers only about 1.2 MB in 300 ms.
  const Outcome outcome = Download(server, 1ull << 40, kPatientLimits, cancel);
  // Joined before any assertion can return, so the thread object is never destroyed while still
  // joinable.
  canceller.join();
  ASSERT_TRUE(outcome.failure);
  EXPECT_EQ(*outcome.failure, GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CancelDuring,
    testing::Values(
        Hostile{"a silent server", ScriptedAnswer::Silence(), DownloadFailure::Cancelled},
        Hostile{"a dripping body",
                ScriptedAnswer::Endless("HTTP/1.1 200 OK\r\nContent-Length: 200003\r\n\r\n", "d", 50ms),
                DownloadFailure::Cancelled},
        Hostile{"an endless chunked body",
                ScriptedAnswer::Endless("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", kChunk, 1ms),
                DownloadFailure::Cancelled}));

}  // namespace
