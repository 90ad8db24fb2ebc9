// The service's schedule with the machine's news: a clock on which minutes pass at once,
// news injected at the moments a script names, and an exchange that answers as told.
#include "service/update_schedule.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "service/update_cycle.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The two kinds of news ScriptedClock posts through ServiceSignals.
enum class News { Resume, NetworkChange };

struct ScriptedNews {
  milliseconds at;
  News news;
};

// Time passes only in waits. Each piece of news arrives at its moment, waking the cycle;
// the stop comes at the end.
class ScriptedClock : public CycleClock {
 public:
  // SleepUntil only looks at the next unsent entry, so news must be listed in time order. At end
  // the clock raises the stop.
  ScriptedClock(ServiceSignals& signals, std::vector<ScriptedNews> news, milliseconds end)
      : signals_(signals), news_(std::move(news)), end_(end) {}

  TimePoint Now() override { return TimePoint() + elapsed; }
  void SleepUntil(TimePoint moment, const ServiceSignals& signals) override {
    // If news is already pending, the wait ends at once and no time passes, so the cycle handles
    // it at the current moment.
    if (signals.Pending()) return;
    // The target never lies before elapsed, so scripted time never goes back.
    const milliseconds wanted = std::max(elapsed, std::chrono::duration_cast<milliseconds>(moment - TimePoint()));
    // News due before both the target and the end cuts the wait short. For example, a wait for 300
    // s from 0 with news at 100 s ends at 100 s, and the news is posted.
    if (next_news_ < news_.size() && news_[next_news_].at <= std::min(wanted, end_)) {
      elapsed = std::max(elapsed, news_[next_news_].at);
      Post(news_[next_news_++].news);
      return;
    }
    // A wait reaching the end leaves the clock at the end and raises the stop instead of advancing
    // further.
    if (wanted >= end_) {
      elapsed = end_;
      return signals_.RaiseStop();
    }
    elapsed = wanted;
  }
  void Post(News news) { news == News::Resume ? signals_.PostResume() : signals_.PostNetworkChange(); }

  // Public so that ScriptedExchange can stamp each request with the moment it went out.
  milliseconds elapsed{0};

 private:
  ServiceSignals& signals_;
  std::vector<ScriptedNews> news_;
  std::size_t next_news_ = 0;
  milliseconds end_;
};

// Answers in turn ("" is a failure); the last answer repeats. Records when each request
// went out, and can bring news while it is under way.
class ScriptedExchange : public UpdateExchange {
 public:
  ScriptedExchange(ScriptedClock& clock, std::vector<std::string> answers)
      : clock_(clock), answers_(std::move(answers)) {}

  std::optional<std::string> Fetch(const std::string&, const ServiceSignals&) override {
    sent.push_back(clock_.elapsed);
    // When asked, the first request posts a network change while the exchange is still under way.
    if (news_during_first_exchange && sent.size() == 1) clock_.Post(News::NetworkChange);
    // The index stops at the last answer, so {kAddress, kFailure} fails every request after the
    // first. Fetch never returns an empty optional here.
    return answers_[std::min(sent.size() - 1, answers_.size() - 1)];
  }
  std::string FetchToEnd(const std::string&) override { return "bye"; }

  std::vector<milliseconds> sent;
  bool news_during_first_exchange = false;

 private:
  ScriptedClock& clock_;
  std::vector<std::string> answers_;
};

struct Rig {
  // clock refers to signals and exchange to clock, so declaring signals first and cycle last is
  // what lets this list run in order.
  Rig(std::vector<std::string> answers, std::vector<ScriptedNews> news, milliseconds end)
      : clock(signals, std::move(news), end), exchange(clock, std::move(answers)),
        cycle(
            clock,
            [] {
              ClientSettings settings = DefaultClientSettings();
              settings.UserName = "alice";
              settings.UserPassword = "secret";
              return settings;
            },
            exchange, [](const std::string&) {}) {}

  // The moment of each request, in scripted time.
  std::vector<milliseconds> Run() {
    cycle.Run(signals);
    return exchange.sent;
  }

  ServiceSignals signals;
  ScriptedClock clock;
  ScriptedExchange exchange;
  UpdateCycle cycle;
};

constexpr char kAddress[] = "203.0.113.7";
constexpr char kFailure[] = "";

// For example, 0.5 becomes 500 ms; the cast drops any fraction of a millisecond.
std::vector<milliseconds> Seconds(std::initializer_list<double> values) {
  std::vector<milliseconds> times;
  for (double value : values) times.push_back(milliseconds(static_cast<long long>(value * 1000)));
  return times;
}

TEST(ServiceScheduleTest, AResumeBringsTheNextExchangeForwardToAtOnce) {
  Rig rig({kAddress}, {{seconds(100), News::Resume}}, seconds(399));
  // After the success at 0 the next exchange would be at 300 s. The resume brings it to 100 s, and
  // the one after, at 400 s, would fall past the end at 399 s.
  EXPECT_EQ(rig.Run(), Seconds({0, 100}));
}

TEST(ServiceScheduleTest, AnAddressChangeBringsItForwardToAfterTheSettlingTime) {
  Rig rig({kAddress}, {{seconds(100), News::NetworkChange}}, seconds(399));
  // Same script as above, but the change waits two seconds more: 102 s.
  EXPECT_EQ(rig.Run(), Seconds({0, 102}));
}

TEST(ServiceScheduleTest, FailuresAfterTheStartBackOffThenKeepTheOrdinaryInterval) {
  Rig rig({kFailure}, {}, seconds(401));
  // The gaps are 10, 30 and 60 s, then 60 s each. The end at 401 s still lets the exchange at 400
  // s go out.
  EXPECT_EQ(rig.Run(), Seconds({0, 10, 40, 100, 160, 220, 280, 340, 400}));
}

TEST(ServiceScheduleTest, ASuccessEndsTheBackOff) {
  // The last entry repeats, so every request after the third fails.
  Rig rig({kFailure, kFailure, kAddress, kFailure}, {}, seconds(450));
  // After the success only the ordinary intervals: five minutes, then one.
  EXPECT_EQ(rig.Run(), Seconds({0, 10, 40, 340, 400}));
}

TEST(ServiceScheduleTest, NewsArmsTheBackOffAgain) {
  Rig rig({kAddress, kFailure}, {{seconds(100), News::NetworkChange}}, seconds(330));
  // Success at 0, change at 100 s, failure at 102 s. Gaps of 10, 30 and 60 s follow again, then 60
  // s, and the end at 330 s cuts the run after 322 s.
  EXPECT_EQ(rig.Run(), Seconds({0, 102, 112, 142, 202, 262, 322}));
}

TEST(ServiceScheduleTest, ABurstOfTenChangesInASecondMakesOneExchange) {
  std::vector<ScriptedNews> burst;
  // Ten changes 100 ms apart, from 100 s to 100.9 s. The single exchange goes out at 102 s, two
  // seconds after the first of them.
  for (int i = 0; i < 10; ++i) burst.push_back({milliseconds(100'000 + 100 * i), News::NetworkChange});
  Rig rig({kAddress}, burst, seconds(200));
  EXPECT_EQ(rig.Run(), Seconds({0, 102}));
}

TEST(ServiceScheduleTest, NewsDuringAnExchangeMakesOneMoreAfterTheFloor) {
  Rig rig({kAddress}, {}, seconds(200));
  rig.exchange.news_during_first_exchange = true;
  // The change posted at 0 s during the first exchange brings one more exchange at 10 s, not at
  // the 2 s settling time. The next, at 310 s, falls past the end.
  EXPECT_EQ(rig.Run(), Seconds({0, 10}));
}

struct FlappingCase {
  const char* description;
  std::vector<std::string> answers;
  News news;
};

void PrintTo(const FlappingCase& c, std::ostream* os) { *os << c.description; }

class ServiceFloorTest : public ::testing::TestWithParam<FlappingCase> {};

TEST_P(ServiceFloorTest, AFlappingSourceNeverMakesRequestsCloserThanTheFloor) {
  const FlappingCase& c = GetParam();
  std::vector<ScriptedNews> flapping;
  // News every 300 ms from 5 s until the end at 125 s, 400 pieces in all.
  for (milliseconds at{5'000}; at < seconds(125); at += milliseconds(300)) flapping.push_back({at, c.news});
  Rig rig(c.answers, flapping, seconds(125));
  const std::vector<milliseconds> sent = rig.Run();
  for (std::size_t i = 1; i < sent.size(); ++i)
    EXPECT_GE(sent[i] - sent[i - 1], kRequestFloor) << "requests " << i - 1 << " and " << i;
  // And it does send, once a floor: the news is not lost either.
  EXPECT_GE(sent.size(), 12u);
}

// The descriptions are already valid parameter names, so they are used as they stand.
INSTANTIATE_TEST_SUITE_P(Sources, ServiceFloorTest,
                         ::testing::Values(FlappingCase{"resumes_while_connected", {kAddress}, News::Resume},
                                           FlappingCase{"resumes_while_failing", {kFailure}, News::Resume},
                                           FlappingCase{"address_changes_while_connected", {kAddress},
                                                        News::NetworkChange},
                                           FlappingCase{"address_changes_while_failing", {kFailure},
                                                        News::NetworkChange}),
                         [](const auto& info) { return std::string(info.param.description); });

// The real clock: only the stop can end the ten-second wait soon.
TEST(ServiceScheduleTest, AStopDuringABackOffWaitIsAnsweredAtOnce) {
  // Every exchange fails with an empty body. sent is atomic because the stopper thread polls it.
  class FailingExchange : public UpdateExchange {
   public:
    std::optional<std::string> Fetch(const std::string&, const ServiceSignals&) override {
      ++sent;
      return std::string();
    }
    std::string FetchToEnd(const std::string&) override { return {}; }
    std::atomic<int> sent{0};
  } exchange;
  // Real time, so the back-off wait really lasts.
  SystemCycleClock clock;
  ServiceSignals signals;
  UpdateCycle cycle(
      clock, [] {
        ClientSettings settings = DefaultClientSettings();
        settings.UserName = "alice";
        return settings;
      },
      exchange, [](const std::string&) {});
  std::chrono::steady_clock::time_point raised;
  std::thread stopper([&] {
    while (exchange.sent == 0) std::this_thread::sleep_for(milliseconds(10));
    // The pause puts the stop well inside the back-off wait that follows the first failure.
    std::this_thread::sleep_for(milliseconds(300));
    raised = std::chrono::steady_clock::now();
    signals.RaiseStop();
  });
  cycle.Run(signals);
  const auto answered = std::chrono::steady_clock::now();
  stopper.join();
  // Run must return within 100 ms of the stop.
  EXPECT_LT(answered - raised, milliseconds(100));
  // The stop comes before the back-off ends, so only one request goes out.
  EXPECT_EQ(exchange.sent, 1);
}

}  // namespace
