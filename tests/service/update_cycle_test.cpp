/*
 * Runs the update cycle against a scripted local HTTP server, with a clock on which every wait
 * ends at once. It checks which requests go out, their exact text, and how long the cycle asks to
 * wait after each outcome. CycleRig puts a StepClock, a real HttpUpdateExchange and a settings
 * source the test scripts read by read into one UpdateCycle. Run loops until the clock raises the
 * stop after the chosen number of turns. Finish, called after Run, may send the closing quit
 * request. Requests are compared whole with WindowRequest, which is built for the same fixed
 * moment the cycle is given.
 */
#include "service/update_cycle.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "client/io_error.h"
#include "client/md5.h"
#include "service/http_update_exchange.h"
#include "tests/support/scripted_server.h"

namespace {

using std::chrono::milliseconds;

// The moment SetLocalTime hands the cycle. WindowRequest's str field is this same moment written
// as two digits per part, so whole requests can be compared.
constexpr LocalTime kNow{2026, 1, 3, 9, 5, 7};
constexpr milliseconds kAtOnce{0};
// Named so that expectations read as outcomes: the wait after a success, after an ordinary failure
// or a missing name, and after the first failure since the start.
constexpr milliseconds kConnected = kServiceConnectedInterval;
constexpr milliseconds kNotConnected = kServiceNotConnectedInterval;
constexpr milliseconds kFirstBackOff = kBackOffSteps[0];
// Short, so that a silent server fails an exchange quickly.
constexpr milliseconds kShortTimeLimit{500};

// Minutes pass at once. The stop comes while the cycle waits for the given turn.
class StepClock : public CycleClock {
 public:
  // With turns 1, the first wait passes and the second raises the stop. So when the stop comes
  // from this clock, waits ends with turns + 1 entries.
  StepClock(std::size_t turns, ServiceSignals& signals) : turns_(turns), signals_(signals) {}

  TimePoint Now() override { return now_; }
  void SleepUntil(TimePoint moment, const ServiceSignals&) override {
    // The asked duration is recorded before deciding whether to stop, so the wait that raises the
    // stop is recorded too.
    waits.push_back(std::chrono::duration_cast<milliseconds>(moment - now_));
    if (waits.size() > turns_) return signals_.RaiseStop();
    // A moment already past leaves the clock where it is, so time never goes back.
    if (moment > now_) now_ = moment;
  }

  std::vector<milliseconds> waits;

 private:
  std::size_t turns_;
  ServiceSignals& signals_;
  TimePoint now_{};
};

ClientSettings Account(std::string name, std::string password) {
  ClientSettings settings = DefaultClientSettings();
  settings.UserName = std::move(name);
  settings.UserPassword = std::move(password);
  return settings;
}

ScriptedAnswer Address(const std::string& body) {
  return ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                               body);
}

// Exactly what the window sends for the same account at the same moment.
std::string WindowRequest(unsigned short port, const std::string& name, const std::string& password,
                          bool quit = false) {
  // The password goes out as the hex MD5 digest, with c=md5. The quit form only adds q=quit, and
  // the Host line carries the port the server listens on.
  return "GET /lo.php?user=" + name + "&pass=" + DigestToHex(DigestOfString(password)) +
         (quit ? "&c=md5&q=quit" : "&c=md5") + "&ver=1.7.1&str=260103090507 HTTP/1.1\r\n" +
         "Content-Type: Text/Html\r\nHost: 127.0.0.1:" + std::to_string(port) +
         "\r\nAccept: text/html, */*\r\nUser-Agent: TarnWick+\r\n\r\n";
}

// A cycle against a server, with settings that the test hands out turn by turn.
struct CycleRig {
  // Members are built in declaration order, not in this list's order. signals comes before clock,
  // which keeps a reference to it, and cycle comes last, so the settings, reads and log its
  // callbacks use exist before it does.
  explicit CycleRig(std::size_t turns, unsigned short port, milliseconds time_limit = kShortTimeLimit)
      : clock(turns, signals), exchange(time_limit),
        cycle(
            clock, [this] { return NextSettings(); }, exchange,
            [this](const std::string& reason) { logged.push_back(reason); }) {
    // Points the cycle at the scripted server's port.
    cycle.SetScriptAddress("http://127.0.0.1:" + std::to_string(port) + "/lo.php?");
    cycle.SetLocalTime([] { return kNow; });
  }

  // The last entry stays once the list is used up; the reads that `unreadable_reads`
  // numbers fail as a missing file does.
  ClientSettings NextSettings() {
    // Failed reads are counted too, so unreadable_reads holds zero-based read numbers. For
    // example, {0, 1, 2, 4} fails the first three reads and the fifth.
    const std::size_t read = reads++;
    // The tests expect the cycle to log this failure as "File not found".
    if (unreadable_reads.count(read)) throw InOutError(2);
    // With three entries, read 5 returns settings[2].
    return settings[std::min(read, settings.size() - 1)];
  }

  ServiceSignals signals;
  StepClock clock;
  HttpUpdateExchange exchange;
  std::vector<ClientSettings> settings{Account("alice", "secret")};
  std::set<std::size_t> unreadable_reads;
  std::size_t reads = 0;
  std::vector<std::string> logged;
  UpdateCycle cycle;
};

struct OutcomeCase {
  const char* description;
  std::optional<ScriptedAnswer> answer;  // none: nothing listens
  milliseconds next_wait;
};

// Lets gtest show the case by its description in failure output.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.description; }

class ServiceIntervalTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(ServiceIntervalTest, LogsInAtOnceThenWaitsAsTheOutcomeSays) {
  const OutcomeCase& c = GetParam();
  std::optional<ScriptedServer> server;
  // Without an answer no server is made, and the cycle is pointed at a port nothing listens on.
  if (c.answer) server.emplace(std::vector<ScriptedAnswer>{*c.answer});
  const unsigned short port = server ? server->Port() : UnusedLocalPort();
  // One turn: the first wait, at once, and the wait after the single exchange.
  CycleRig rig(1, port);
  rig.cycle.Run(rig.signals);
  EXPECT_EQ(rig.clock.waits, (std::vector<milliseconds>{kAtOnce, c.next_wait}));
  if (server) {
    EXPECT_EQ(server->Requests(), std::vector<std::string>{WindowRequest(port, "alice", "secret")});
  }
  EXPECT_TRUE(rig.logged.empty()) << "an ordinary failed exchange is not logged";
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ServiceIntervalTest,
    ::testing::Values(
        OutcomeCase{"an address", Address("203.0.113.7"), kConnected},
        // Right after the start the network may not be up yet: failures back off.
        OutcomeCase{"an empty body", Address(""), kFirstBackOff},
        OutcomeCase{"status 500", ScriptedAnswer::Reply("HTTP/1.1 500 Oops\r\nContent-Length: 2\r\n\r\nno"),
                    kFirstBackOff},
        OutcomeCase{"a redirect", ScriptedAnswer::Reply("HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\n"), kFirstBackOff},
        OutcomeCase{"silence", ScriptedAnswer::Silence(), kFirstBackOff},
        OutcomeCase{"nothing listening", std::nullopt, kFirstBackOff}),
    [](const auto& info) {
      // Parameter names may only hold letters, digits and underscores, so "status 500" becomes
      // "status_500".
      std::string name;
      for (const char* c = info.param.description; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(ServiceCycleTest, WaitsFollowEachOutcomeInTurn) {
  ScriptedServer server({Address("203.0.113.7"), Address(""), Address("203.0.113.8"),
                         ScriptedAnswer::Reply("HTTP/1.1 503 Busy\r\n\r\n")});
  CycleRig rig(4, server.Port());
  rig.cycle.Run(rig.signals);
  // The empty body that follows a success waits kNotConnected, not kFirstBackOff. The 503 after
  // the second success does the same.
  EXPECT_EQ(rig.clock.waits, (std::vector<milliseconds>{kAtOnce, kConnected, kNotConnected, kConnected, kNotConnected}));
  EXPECT_EQ(server.Requests().size(), 4u);
}

TEST(ServiceCycleTest, ReadsTheSettingsBeforeEveryExchange) {
  ScriptedServer server({Address("203.0.113.7"), Address("203.0.113.7"), Address("203.0.113.7")});
  CycleRig rig(3, server.Port());
  rig.settings = {Account("alice", "secret"), Account("bob", "hunter2"), Account("bob", "changed")};
  rig.cycle.Run(rig.signals);
  // One read per turn: three turns give three reads, and each request carries the account from its
  // own read.
  EXPECT_EQ(rig.reads, 3u);
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{WindowRequest(server.Port(), "alice", "secret"),
                                                         WindowRequest(server.Port(), "bob", "hunter2"),
                                                         WindowRequest(server.Port(), "bob", "changed")}));
}

TEST(ServiceCycleTest, AnEmptyNameMeansNoExchange) {
  ScriptedServer server({Address("203.0.113.7")});
  CycleRig rig(3, server.Port());
  rig.settings = {Account("", "secret"), Account("", ""), Account("alice", "secret")};
  rig.cycle.Run(rig.signals);
  // An empty name skips the exchange and waits kNotConnected, whatever the password. Only the
  // third read, which has a name, reaches the server.
  EXPECT_EQ(rig.clock.waits, (std::vector<milliseconds>{kAtOnce, kNotConnected, kNotConnected, kConnected}));
  EXPECT_EQ(server.Requests(), std::vector<std::string>{WindowRequest(server.Port(), "alice", "secret")});
}

TEST(ServiceCycleTest, UnreadableSettingsAreLoggedOnceAndTriedAgainAtTheNextInterval) {
  ScriptedServer server({Address("203.0.113.7")});
  CycleRig rig(5, server.Port());
  rig.settings = {Account("alice", "secret")};
  // Reads 0 to 2 fail and each waits kNotConnected. Read 3 logs in and waits kConnected. Read 4
  // fails again and waits kNotConnected.
  rig.unreadable_reads = {0, 1, 2, 4};
  rig.cycle.Run(rig.signals);
  EXPECT_EQ(rig.clock.waits,
            (std::vector<milliseconds>{kAtOnce, kNotConnected, kNotConnected, kNotConnected, kConnected, kNotConnected}));
  EXPECT_EQ(server.Requests().size(), 1u);
  // Once for the first spell, once more when it comes back after a good read.
  EXPECT_EQ(rig.logged, (std::vector<std::string>{"File not found", "File not found"}));
}

struct QuitCase {
  const char* description;
  std::vector<ScriptedAnswer> logins;
  bool quit_expected;
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.description; }

class ServiceQuitTest : public ::testing::TestWithParam<QuitCase> {};

TEST_P(ServiceQuitTest, QuitsAtTheStopOnlyAfterASuccess) {
  const QuitCase& c = GetParam();
  std::vector<ScriptedAnswer> answers = c.logins;
  // The "bye" answer comes after the scripted logins, so it is only used if Finish sends the quit.
  answers.push_back(Address("bye"));
  ScriptedServer server(answers);
  // One turn per login. With no logins the first wait already raises the stop, so nothing is read
  // or sent.
  CycleRig rig(c.logins.size(), server.Port());
  rig.cycle.Run(rig.signals);
  rig.cycle.Finish();
  std::vector<std::string> requests = server.Requests();
  // The quit adds one request, and only when the last exchange succeeded.
  ASSERT_EQ(requests.size(), c.logins.size() + (c.quit_expected ? 1 : 0));
  if (c.quit_expected) {
    EXPECT_EQ(requests.back(), WindowRequest(server.Port(), "alice", "secret", true));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ServiceQuitTest,
    ::testing::Values(QuitCase{"after a success", {Address("203.0.113.7")}, true},
                      QuitCase{"after a failure", {Address("")}, false},
                      QuitCase{"after a failure that followed a success", {Address("203.0.113.7"), Address("")}, false},
                      QuitCase{"after a success that followed a failure", {Address(""), Address("203.0.113.7")}, true},
                      QuitCase{"without any exchange", {}, false}),
    [](const auto& info) {
      std::string name;
      for (const char* c = info.param.description; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(ServiceCycleTest, TheQuitIsForTheAccountThatLoggedInWhateverTheFileSaysLater) {
  ScriptedServer server({Address("203.0.113.7"), Address("bye")});
  CycleRig rig(2, server.Port());
  // The second read has an empty name, so there is no second exchange. Finish still quits for
  // alice, the account of the last success.
  rig.settings = {Account("alice", "secret"), Account("", "")};
  rig.cycle.Run(rig.signals);
  rig.cycle.Finish();
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[1], WindowRequest(server.Port(), "alice", "secret", true));
}

// The exchange's full time limit of twenty seconds: only the stop can end it soon.
TEST(ServiceCycleTest, AStopDuringASilentExchangeIsAnsweredWithinASecondAndTheQuitStillFollows) {
  // The silent answer holds the second exchange open, and the third answer serves the quit.
  ScriptedServer server({Address("203.0.113.7"), ScriptedAnswer::Silence(), Address("bye")});
  ServiceSignals signals;
  // Ten turns, more than this test reaches, so only the stopper thread ends the run.
  StepClock clock(10, signals);
  HttpUpdateExchange exchange;
  UpdateCycle cycle(
      clock, [] { return Account("alice", "secret"); }, exchange, [](const std::string&) {});
  cycle.SetScriptAddress(server.Address("/lo.php?"));
  cycle.SetLocalTime([] { return kNow; });

  std::chrono::steady_clock::time_point raised;
  std::thread stopper([&] {
    while (server.Requests().size() < 2) std::this_thread::sleep_for(milliseconds(10));
    std::this_thread::sleep_for(milliseconds(200));
    // Read on the main thread only after join, which orders this write before that read.
    raised = std::chrono::steady_clock::now();
    signals.RaiseStop();
  });
  cycle.Run(signals);
  const auto answered = std::chrono::steady_clock::now();
  stopper.join();
  EXPECT_LT(answered - raised, milliseconds(1000));
  // Only two waits: the stop ends the run inside the second exchange, before any further wait.
  EXPECT_EQ(clock.waits, (std::vector<milliseconds>{kAtOnce, kConnected}));

  // The abandoned exchange had no answer: the last answer is still the success.
  cycle.Finish();
  ASSERT_EQ(server.Requests().size(), 3u);
  EXPECT_EQ(server.Requests()[2], WindowRequest(server.Port(), "alice", "secret", true));
}

}  // namespace
