/*
 * Countdowns run here against a clock the test can move, and the main question is what survives
 * when one Timer goes away and another is built on the same key. Scheduling writes three entries:
 * the key itself and the key with "Timespan" and "SubtractTime" added. A new Timer picks these up
 * unless forceInit is set. The session's Excute holds the running timers and ticks them in each
 * frame, so handlers are expected after Frames, not after the clock has merely moved.
 */
#include "core/Timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "core/CoreSceneFixture.h"
#include "core/Excute.h"
#include "core/LogCapture.h"
#include "platform/scene/GameObject.h"
#include "session/SessionTicker.h"

using namespace std::chrono_literals;

namespace {
double Seconds(Timer::Duration d) { return std::chrono::duration<double>(d).count(); }

class TimerTest : public CoreSceneFixture {
 protected:
  void SetUp() override {
    CoreSceneFixture::SetUp();
    session = std::make_unique<GameSession>();
    ticker = &session->Ticker();
    // The component links the engine's frames to the session's ticker. Without it Frames would
    // tick no timer.
    GameObject::Create("Excute")->AddComponent<SessionTicker>()->Host(session.get());
  }
  // One leftover entry is enough to count as stored, so a false result proves that all three are
  // gone.
  bool Stored(const std::string& key) {
    return Prefs().HasKey(key) || Prefs().HasKey(key + "Timespan") || Prefs().HasKey(key + "SubtractTime");
  }
  Excute* ticker = nullptr;
};
}  // namespace

TEST_F(TimerTest, ACountdownContinuesAfterARestart) {
  auto timer = std::make_unique<Timer>("PlantWaittingoak", false);
  timer->ScheduleTimer(60s);
  ASSERT_TRUE(timer->IsActive());
  timer.reset();  // the app closes
  clock->Advance(20);

  Timer restored("PlantWaittingoak", false);
  EXPECT_TRUE(restored.IsActive());
  // 60 s less the 20 s spent closed leaves 40, and the shown time has one second added. The single
  // entry below shows that the destroyed timer left the ticker's list.
  EXPECT_NEAR(Seconds(restored.GetTimeLeft()), 41.0, 1e-6);
  EXPECT_EQ(ticker->Timers().size(), 1u);
}

TEST_F(TimerTest, ACountdownThatEndedWhileClosedFiresOnTheFirstFrame) {
  { Timer("wheel", false).ScheduleTimer(10s); }
  clock->Advance(60);
  Timer restored("wheel", false);
  int completed = 0;
  // The countdown ended 50 s ago, but the constructor does not report it. That leaves the owner
  // time to attach handlers before the first frame, which fires completion once and deletes the
  // stored entries.
  restored.OnComplete.push_back(Callback<>(&completed, [&completed] { ++completed; }));
  Frames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(restored.IsActive());
  EXPECT_FALSE(Stored("wheel"));
  Frames(3);
  EXPECT_EQ(completed, 1);
}

TEST_F(TimerTest, StoredFormIsTicksWithTheUtcMark) {
  Timer timer("boost", false);
  DateTime start = clock->UtcNow();
  timer.ScheduleTimer(90s);
  // A tick is 100 ns, so 90 s are 900,000,000 ticks. The stored number is the expiry instant, not
  // the start, with bit 62 added as the mark.
  EXPECT_EQ(Prefs().GetString("boost"), std::to_string((start.ticks + 900'000'000) + (int64_t{1} << 62)));
  EXPECT_EQ(Prefs().GetString("boostTimespan"), "900000000");
  EXPECT_EQ(Prefs().GetString("boostSubtractTime"), "0");
  EXPECT_GE(memory->FlushCount(), 1);
}

TEST_F(TimerTest, AddendTimeLengthensAndKeepsTheElapsedPart) {
  Timer timer("booster", false);
  timer.ScheduleTimer(100s);
  clock->Advance(30);
  timer.AddendTime(50);
  EXPECT_NEAR(Seconds(timer.GetTimeLeft()), 121.0, 1e-6);  // 120 s plus the shown second
  // The share is elapsed time over the new length: 30 / 150 = 0.2. Before the addition it was 30 /
  // 100.
  EXPECT_NEAR(timer.GetPercentage(), 0.2f, 1e-6);
  EXPECT_EQ(Seconds(timer.SetTimeSpan()), 150.0);

  Timer restored("booster", false);  // the lengthened form is what was stored
  EXPECT_NEAR(Seconds(restored.GetTimeLeft()), 121.0, 1e-6);
  EXPECT_NEAR(restored.GetPercentage(), 0.2f, 1e-6);
}

TEST_F(TimerTest, SettingTheClockBackKeepsTheShownTimeWithinTheLength) {
  Timer timer("grow", false);
  timer.ScheduleTimer(10min);
  clock->Advance(-3600);
  // The expiry is a fixed instant, so 4200 s really remain after the hour back. The shown time is
  // held to the length of 600 s plus the extra second, and the share stays between 0 and 1.
  EXPECT_LT(Seconds(timer.GetTimeLeft()), 601.0);
  EXPECT_GE(timer.GetPercentage(), 0.0f);
  EXPECT_LE(timer.GetPercentage(), 1.0f);
  int completed = 0;
  timer.OnComplete.push_back(Callback<>(&completed, [&completed] { ++completed; }));
  // This puts the clock 590 s after the start, 10 s short of the expiry. The 11 s that follow take
  // it past.
  clock->Advance(3600 + 590);
  Frames(1);
  EXPECT_EQ(completed, 0);  // the hour delays the expiry
  clock->Advance(11);
  Frames(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(TimerTest, SchedulingIsIgnoredWhenRunningOrNotPositive) {
  Timer timer("t", false);
  timer.ScheduleTimer(0s);
  timer.ScheduleTimer(-5s);
  EXPECT_FALSE(timer.IsActive());
  EXPECT_EQ(timer.GetTimeLeft(), Timer::Duration(0));
  timer.ScheduleTimer(30s);
  DateTime expiry = timer.ExpiryTime();
  clock->Advance(10);
  timer.ScheduleTimer(500s);
  // The running countdown keeps its 30 s expiry. A second call neither restarts nor lengthens it.
  EXPECT_EQ(timer.ExpiryTime(), expiry);
}

TEST_F(TimerTest, ASecondTimerOnAStoredKeyLeavesItUntouched) {
  Timer first("shared", false);
  Timer second("shared", false);
  first.ScheduleTimer(30s);
  std::string stored = Prefs().GetString("shared");
  clock->Advance(5);
  // The second timer was built before anything was stored, so it is inactive itself. ScheduleTimer
  // therefore has to look at the store when it is called, or it would overwrite the first timer's
  // entries.
  second.ScheduleTimer(60s);
  EXPECT_FALSE(second.IsActive());
  EXPECT_EQ(Prefs().GetString("shared"), stored);

  Timer fresh("shared", true);  // forceInit discards the stored countdown
  EXPECT_FALSE(fresh.IsActive());
  EXPECT_FALSE(Stored("shared"));
}

TEST_F(TimerTest, UnreadableStoredCountdownsAreDropped) {
  struct Case {
    const char* name;
    const char* expiry;
    const char* span;
  };
  // Less the 2^62 mark, 5000000000000000000 leaves about 3.9e17 ticks, which is within the
  // calendar, so in most rows that use it the length is what gets refused. The longest length is
  // the largest 64-bit value, and adding to it would overflow.
  const Case cases[] = {
      {"expiry not a number", "soon", "100"},
      {"expiry beyond the calendar", "4611686018427387903", "100"},
      {"length beyond the calendar", "5000000000000000000", "9223372036854775807"},
      {"expiry with trailing text", "5000000000000000000x", "100"},
      {"zero length", "5000000000000000000", "0"},
      {"negative length", "5000000000000000000", "-10"},
      {"length not a number", "5000000000000000000", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs().SetString("bad", c.expiry);
    Prefs().SetString("badTimespan", c.span);
    Prefs().SetString("badSubtractTime", "0");
    LogCapture log;
    Timer timer("bad", false);
    EXPECT_FALSE(timer.IsActive());
    EXPECT_FALSE(Stored("bad"));
    // A bad record gives one log line, not one per entry, and the timer never joins the ticker's
    // list.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(ticker->Timers().empty());
  }
  // Expiry and length are in readable form here. The negative "SubtractTime" is the odd entry, and
  // it too leaves the timer inactive.
  Prefs().SetString("bad", "5000000000000000000");
  Prefs().SetString("badTimespan", "100");
  Prefs().SetString("badSubtractTime", "-1");
  EXPECT_FALSE(Timer("bad", false).IsActive());
}

TEST_F(TimerTest, ThePassRunsLastToFirstOverACopy) {
  std::vector<std::string> order;
  Timer a("a", false), b("b", false);
  a.ScheduleTimer(100s);
  b.ScheduleTimer(100s);
  Timer late("late", false);
  a.OnUpdate.push_back(Callback<>(&a, [&] {
    order.push_back("a");
    late.ScheduleTimer(100s);  // joins from the next frame on
  }));
  b.OnUpdate.push_back(Callback<>(&b, [&] { order.push_back("b"); }));
  late.OnUpdate.push_back(Callback<>(&late, [&] { order.push_back("late"); }));
  Frames(1);
  // The timers were registered as a, b and are ticked from the end. The late timer is scheduled
  // during this pass but is not in the copy being walked. In the next frame it comes first, and
  // scheduling it again from a's handler is ignored because it is already running.
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
  order.clear();
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"late", "b", "a"}));
}

TEST_F(TimerTest, AHandlerMayDestroyATimerStillAheadInThePass) {
  auto victim = std::make_unique<Timer>("victim", false);
  victim->ScheduleTimer(100s);
  Timer killer("killer", false);
  killer.ScheduleTimer(1s);
  killer.OnComplete.push_back(Callback<>(&killer, [&victim] { victim.reset(); }));
  clock->Advance(2);
  Frames(2);  // killer is ticked first (registered last); victim must not be touched after
  EXPECT_EQ(victim, nullptr);
  EXPECT_TRUE(ticker->Timers().empty());
}

TEST_F(TimerTest, AnUpdateHandlerMayEndItsOwnTimer) {
  auto owned = std::make_unique<Timer>("self", false);
  owned->ScheduleTimer(100s);
  // The handler destroys the timer whose OnUpdate list is being run, and the stored callback with
  // it. After the call the tick must not touch any member of that timer.
  owned->OnUpdate.push_back(Callback<>(owned.get(), [&owned] { owned.reset(); }));
  Timer invalidated("other", false);
  invalidated.ScheduleTimer(1s);
  int completed = 0;
  // The 1 s countdown is already due when this runs, because the clock moved 5 s. The update
  // handlers come before completion, so Invalidate still has to stop OnComplete from firing in the
  // same tick.
  invalidated.OnUpdate.push_back(Callback<>(&invalidated, [&invalidated] { invalidated.Invalidate(); }));
  invalidated.OnComplete.push_back(Callback<>(&completed, [&completed] { ++completed; }));
  clock->Advance(5);
  Frames(2);
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(completed, 0);  // ended by its owner, not expired
  EXPECT_TRUE(ticker->Timers().empty());
}

TEST_F(TimerTest, InstantEncodingRoundTrips) {
  DateTime instant = DateTime::FromCivil(2030, 1, 2, 3, 4, 5);
  DateTime decoded;
  ASSERT_TRUE(Timer::DecodeInstant(Timer::EncodeInstant(instant), decoded));
  EXPECT_EQ(decoded, instant);
  // This is the first tick of the year 10000, one past the last instant a DateTime can hold.
  EXPECT_FALSE(Timer::DecodeInstant(int64_t{3'155'378'976'000'000'000}, decoded));
}
