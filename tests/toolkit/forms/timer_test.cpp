/*
 * Tests TTimer. Ticks arrive only while the message loop runs, so PumpFor waits and dispatches for
 * a span of time. The fixture counts ticks through its OnTimer handler. The tests show when a
 * system timer runs: it needs Enabled, a handler and a nonzero interval, and a new interval
 * restarts the countdown while the same interval does not. A timer read from a description runs
 * once reading is done, and a bad interval property leaves the interval unchanged.
 */
#include "toolkit/forms/timer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "toolkit/components/class_registry.h"
#include "toolkit/components/description_reader.h"
#include "toolkit/components/published_properties.h"
#include "toolkit/forms/application.h"

namespace {

// Runs the message loop for about `milliseconds`, counting the timer's ticks.
void PumpFor(DWORD milliseconds) {
  // GetTickCount - start is unsigned, so the elapsed time stays right even if the tick count wraps
  // around.
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    // Sleeps until input arrives or 10 ms pass, so the loop neither spins nor oversleeps the
    // deadline by much.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Application().ProcessMessages();
  }
}

class TimerTest : public ::testing::Test {
 protected:
  // The handler checks that each tick names this timer as its sender.
  void SetUp() override {
    timer_.SetOnTimer([this](TComponent* sender) {
      EXPECT_EQ(sender, &timer_);
      ++ticks_;
    });
  }
  // owner_ is declared first, so it is built before the timer it owns and destroyed after it.
  TComponent owner_{nullptr};
  TTimer timer_{&owner_};
  int ticks_ = 0;
};

// At 50 ms over 400 ms, about eight ticks could come; at least 2 allows for a busy machine.
TEST_F(TimerTest, TicksComeThroughTheMessageLoop) {
  timer_.SetInterval(50);
  EXPECT_TRUE(timer_.Running());
  PumpFor(400);
  EXPECT_GE(ticks_, 2);
}

// While disabled, setting an interval, even the same interval twice, must not start a timer.
// Enabling the timer later starts it with the 30 ms kept.
TEST_F(TimerTest, IntervalChangeNeverStartsAStoppedTimer) {
  timer_.SetEnabled(false);
  EXPECT_FALSE(timer_.Running());
  timer_.SetInterval(30);
  EXPECT_FALSE(timer_.Running());
  timer_.SetInterval(30);
  EXPECT_FALSE(timer_.Running());
  PumpFor(200);
  EXPECT_EQ(ticks_, 0);
  timer_.SetEnabled(true);
  EXPECT_TRUE(timer_.Running());
  EXPECT_EQ(timer_.Interval(), 30u);
}

// A timer is enabled by default but does not run without a handler. An interval of 0 stops the
// timer yet leaves Enabled set.
TEST_F(TimerTest, NoHandlerOrZeroIntervalMeansNoSystemTimer) {
  TTimer bare(&owner_);
  EXPECT_TRUE(bare.Enabled());
  EXPECT_FALSE(bare.Running());
  timer_.SetInterval(0);
  EXPECT_FALSE(timer_.Running());
  EXPECT_TRUE(timer_.Enabled());
}

// Margins are wide (a third of the interval) as the test bed's clock is shared.
TEST_F(TimerTest, SameIntervalKeepsTheCountdownAnotherRestartsIt) {
  // Worked example: at 600 ms with no tick, setting the same 900 keeps the countdown, so the tick
  // comes within the next 550 ms.
  timer_.SetInterval(900);
  PumpFor(600);
  ASSERT_EQ(ticks_, 0);
  timer_.SetInterval(900);  // unchanged: the tick still comes at about 900 ms
  PumpFor(550);
  EXPECT_EQ(ticks_, 1);

  ticks_ = 0;
  // At 901 and then 900, each restarts the countdown, so 600 ms after each change no tick has
  // come. It comes only 1200 ms after the last change, which is past 900 but short of 1800, so
  // exactly one.
  timer_.SetInterval(901);  // starts a fresh countdown of 901 ms from here
  PumpFor(600);
  timer_.SetInterval(900);  // and again
  PumpFor(600);
  EXPECT_EQ(ticks_, 0);
  PumpFor(600);
  EXPECT_EQ(ticks_, 1);
}

TEST(TimerDescriptionTest, StoredTimerRunsAfterReadingAndKeepsItsInterval) {
  // The class is registered by name so the reader can create the Timer1 object.
  RegisterComponentClass<TTimer>("TTimer");
  class Host : public TComponent {
   public:
    // Host reports "THost" so the description's top object matches it.
    Host() : TComponent(nullptr) {}
    std::string_view ClassName() const override { return "THost"; }
  } host;
  HandlerTable handlers;
  handlers.Add<TNotifyEvent>("Timer1Timer", [](TComponent*) {});
  ReadDescription(host,
                  "object Host1: THost\n object Timer1: TTimer\n  Interval = 5000\n  OnTimer = Timer1Timer\n end\nend\n",
                  "host.dfm", handlers);
  auto* timer = dynamic_cast<TTimer*>(host.FindComponent("Timer1"));
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->Running());
  EXPECT_EQ(timer->Interval(), 5000u);
  // Raising the interval to 300000 must keep the timer running. Setting "-1" through the published
  // property must throw and keep 300000.
  timer->SetInterval(300000);
  EXPECT_TRUE(timer->Running());
  EXPECT_THROW(SetPublishedProperty(*timer, "Interval", "-1"), PropertyValueError);
  EXPECT_EQ(timer->Interval(), 300000u);
}

}  // namespace
