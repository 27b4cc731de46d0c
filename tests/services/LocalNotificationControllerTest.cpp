/*
 * These tests check when the game's reminders are planned: a daily one counted from the last
 * moment played, and a quit reminder placed in a time window when the game goes to the background.
 * Time comes from a manual clock and shown reminders go to a recording sink. Make creates a
 * controller and steps one frame so that Start plans the daily reminder; pausing or shutting down
 * the engine plans again. A test therefore sets clock and configuration before Make, unless it is
 * about a later change.
 */
#include <gtest/gtest.h>

#include "core/GameConfigManager.h"
#include "core/LogCapture.h"
#include "platform/automation/StateDump.h"
#include "platform/notifications/NotificationScheduler.h"
#include "platform/notifications/RecordingNotificationSink.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "services/LocalNotificationController.h"

namespace {
constexpr int Hour = 3600;
constexpr int Day = 86400;

class LocalNotificationControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Instance().Reset();
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    // The raw pointer is taken before ownership moves to Clock, so tests can shift the time. It is
    // valid until TearDown replaces the instance, and the same holds for shown and the scheduler.
    auto manual = std::make_unique<ManualClock>(At(12, 0), 0);
    clock = manual.get();
    Clock::SetInstance(std::move(manual));
    auto sink = std::make_unique<RecordingNotificationSink>();
    shown = sink.get();
    NotificationScheduler::SetInstance(std::make_unique<NotificationScheduler>("", std::move(sink)));
    config = GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
    config->gameconfig = GameConfig{};
    // Delays inside a window are drawn at random; a fixed seed makes a failure repeatable.
    Random::Seed(7);
  }
  void TearDown() override {
    Engine::Instance().Reset();
    NotificationScheduler::SetInstance(nullptr);
    Clock::SetInstance(nullptr);
    StateDump::Clear();
  }

  static DateTime At(int hour, int minute) { return DateTime::FromCivil(2026, 12, 22, hour, minute); }

  LocalNotificationController& Make() {
    auto* controller = GameObject::Create("Notifications")->AddComponent<LocalNotificationController>();
    // The texts must be in place before the step below, because Start plans the daily reminder in
    // that frame.
    controller->dailyNotificationDatas = {{"Your grove", "The trees are waiting"}, {"Oxygen!", "Come back"}};
    controller->quitGameNotificationDatas = {{"Miss you", "Your coins are piling up"}};
    Engine::Instance().Step(1.0f / 60);  // Start plans the daily reminder
    return *controller;
  }

  // Local time of day at which a reminder scheduled now with `delay` fires, and on which day
  // after today (0 = today).
  std::pair<int, int> FiresAt(int delay) const {
    // Seconds are left out, so the result is exact just for clock times on a full minute, as in
    // the tests that use it.
    int now = clock->UtcNow().Hour() * Hour + clock->UtcNow().Minute() * 60;
    // At 22:00 now is 79200. A delay of 36000 gives 115200, which is 28800 seconds into the day,
    // or 08:00, and one day from today.
    return {(now + delay) % Day, (now + delay) / Day};
  }

  ManualClock* clock = nullptr;
  RecordingNotificationSink* shown = nullptr;
  GameConfigManager* config = nullptr;
};

TEST_F(LocalNotificationControllerTest, QuitReminderGoesInTheNextWindowThatHasNotBegun) {
  struct Case {
    int hour, minute;
    int earliest, latest, day;  // window start and end (hours), days from today
  };
  // A window counts only if its start is still ahead, so 12:00 passes over the one that began at
  // 11:00. At 6:59 the next window opens in a minute and is still used. After the last window of
  // the day the choice wraps to 7:00 tomorrow.
  const Case cases[] = {
      {12, 0, 17, 19, 0},  // 11:00-13:00 has begun: skipped
      {22, 0, 7, 9, 1},    // no window left today
      {6, 59, 7, 9, 0},
      {23, 30, 7, 9, 1},
  };
  for (const Case& c : cases) {
    clock->Set(At(c.hour, c.minute));
    LocalNotificationController& controller = Make();
    // The delay is random, so it is drawn many times to test the bounds; the start of the window
    // is included and its end is not.
    for (int draw = 0; draw < 20; ++draw) {
      auto [time, day] = FiresAt(controller.GetQuitGameNotiDelayTime());
      EXPECT_GE(time, c.earliest * Hour) << c.hour;
      EXPECT_LT(time, c.latest * Hour) << c.hour;
      EXPECT_EQ(day, c.day) << c.hour;
    }
    GameObject::DestroyImmediate(&controller.Owner());
  }
}

TEST_F(LocalNotificationControllerTest, DailyReminderFollowsTheWorkedTimes) {
  struct Case {
    int hour, minute, days;
    int exactDelay;  // -1: a random time in the window
    int windowDay;   // days from today of the random time
  };
  // The base is now plus the configured days. If that time of day lies in the default 11:00-23:00
  // window, the delay is exact, as for 15:00. From 8:00 the target is tomorrow before the window
  // opens, so a time in tomorrow's window is drawn. From 23:30 it is tomorrow after the window
  // closed, so it moves to the day after, which is day 2.
  const Case cases[] = {
      {15, 0, 1, Day, 0},
      {12, 0, 2, 2 * Day, 0},
      {8, 0, 1, -1, 1},
      {23, 30, 1, -1, 2},
  };
  for (const Case& c : cases) {
    clock->Set(At(c.hour, c.minute));
    config->gameconfig.dayToSendNotification = c.days;
    LocalNotificationController& controller = Make();
    for (int draw = 0; draw < 20; ++draw) {
      int delay = controller.GetDailyNotiDelayTime();
      if (c.exactDelay >= 0) {
        EXPECT_EQ(delay, c.exactDelay) << c.hour;
        continue;
      }
      auto [time, day] = FiresAt(delay);
      EXPECT_GE(time, 11 * Hour) << c.hour;
      EXPECT_LT(time, 23 * Hour) << c.hour;
      EXPECT_EQ(day, c.windowDay) << c.hour;
    }
    GameObject::DestroyImmediate(&controller.Owner());
  }
}

TEST_F(LocalNotificationControllerTest, StartingTwiceLeavesOneDailyReminder) {
  LocalNotificationController& first = Make();
  GameObject::DestroyImmediate(&first.Owner());
  // The 30 seconds make the two plans differ, so the time checked below shows that the second
  // start replaced the first plan.
  clock->Advance(30);
  Make();
  auto& pending = NotificationScheduler::Instance().Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, LocalNotificationController::DailyNotificationId);
  EXPECT_EQ(pending[0].fireAtUnixSeconds, clock->UtcNow().ToUnixSeconds() + Day);
  EXPECT_EQ(pending[0].ticker, "Oxygrove");
  EXPECT_EQ(pending[0].largeIcon, "app_icon");
  auto dumped = StateDump::Build()["reminders"];
  ASSERT_EQ(dumped.size(), 1u);
  EXPECT_EQ(dumped[0]["id"], LocalNotificationController::DailyNotificationId);
  EXPECT_EQ(dumped[0]["fireAt"], "2026-12-23T12:00:30");
}

TEST_F(LocalNotificationControllerTest, EachTripToTheBackgroundReplacesTheQuitReminder) {
  Make();
  Engine::Instance().SetPaused(true);
  Engine::Instance().SetPaused(false);
  // At noon the quit reminder was planned for today. At 22:00 no window is left, so a time from
  // 7:00 tomorrow on proves that the second trip planned afresh.
  clock->Set(At(22, 0));
  Engine::Instance().SetPaused(true);
  auto& scheduler = NotificationScheduler::Instance();
  // One daily and one quit reminder: both are replaced under their fixed ids and do not pile up.
  EXPECT_EQ(scheduler.Pending().size(), 2u);
  const PendingNotification* quit = scheduler.Find(LocalNotificationController::QuitGameNotificationId);
  ASSERT_NE(quit, nullptr);
  EXPECT_GE(quit->fireAtUnixSeconds, DateTime::FromCivil(2026, 12, 23, 7, 0).ToUnixSeconds());
  EXPECT_EQ(quit->title, "Miss you");
}

TEST_F(LocalNotificationControllerTest, TheDailyReminderIsCountedFromTheLastMomentPlayed) {
  // Started at 12:00 (reminder due the next day at 12:00), played on until 15:00 two days later.
  const auto pending = [] {
    // Looked up anew on each call, because planning again may replace the entry an earlier pointer
    // referred to.
    return NotificationScheduler::Instance().Find(LocalNotificationController::DailyNotificationId);
  };
  Make();
  clock->Set(DateTime::FromCivil(2026, 12, 24, 15, 0));
  // Going to the background plans the daily reminder again from the current time, so it moves to
  // 15:00 the next day and the old due time no longer counts.
  Engine::Instance().SetPaused(true);
  ASSERT_NE(pending(), nullptr);
  EXPECT_EQ(pending()->fireAtUnixSeconds, DateTime::FromCivil(2026, 12, 25, 15, 0).ToUnixSeconds());
  Engine::Instance().SetPaused(false);
  clock->Set(DateTime::FromCivil(2026, 12, 25, 16, 0));
  // Quitting without a pause has to plan again too; otherwise the reminder would stay at 15:00 and
  // not move to 16:00 on the 26th.
  Engine::Instance().Shutdown();  // the quit
  ASSERT_NE(pending(), nullptr);
  EXPECT_EQ(pending()->fireAtUnixSeconds, DateTime::FromCivil(2026, 12, 26, 16, 0).ToUnixSeconds());
}

TEST_F(LocalNotificationControllerTest, TheQuitReminderPlansWithTheConfigurationInForce) {
  Make();
  // A remote document arrives after the start.
  config->ApplyDataFromRemoteConfig(R"({"quitGameNotiValidTime": "14:00:00-15:00:00"})");
  // The quit windows are read here and not only in Start. It is noon, so the new 14:00-15:00
  // window is still ahead and is used today.
  Engine::Instance().SetPaused(true);
  const PendingNotification* quit =
      NotificationScheduler::Instance().Find(LocalNotificationController::QuitGameNotificationId);
  ASSERT_NE(quit, nullptr);
  EXPECT_GE(quit->fireAtUnixSeconds, DateTime::FromCivil(2026, 12, 22, 14, 0).ToUnixSeconds());
  EXPECT_LT(quit->fireAtUnixSeconds, DateTime::FromCivil(2026, 12, 22, 15, 0).ToUnixSeconds());
}

TEST_F(LocalNotificationControllerTest, BrokenWindowsAreSkippedAndDefaultsServeWhenNoneRemain) {
  struct Case {
    std::string daily, quit;
    int dailyStart, dailyEnd;  // hours of the first daily window used
    size_t quitWindows;
  };
  // Each entry needs exactly two full times with seconds, the end after the start. In the first
  // case a reversed daily window and a zero-length quit window are skipped and the good ones after
  // them are kept. The last two cases have no usable entry, so the built-in daily window and four
  // quit windows apply.
  const Case cases[] = {
      {"bad,14:00:00-10:00:00,13:00:00-20:00:00", "19:00:00-19:00:00,x-y,18:00:00-20:00:00", 13, 20, 1},
      {"", "", 11, 23, 4},
      {"11:00-23:00", "7:00:00-9:00:00;8", 11, 23, 4},
      {"09:00:00-10:00:00-11:00:00", "-1:00:00-02:00:00", 11, 23, 4},
  };
  for (const Case& c : cases) {
    config->gameconfig.dailyNotiValidTime = c.daily;
    config->gameconfig.quitGameNotiValidTime = c.quit;
    LogCapture log;
    LocalNotificationController& controller = Make();
    EXPECT_EQ(controller.StartValildTime.GetTotalSeconds(), c.dailyStart * Hour) << c.daily;
    EXPECT_EQ(controller.EndValidTime.GetTotalSeconds(), c.dailyEnd * Hour) << c.daily;
    EXPECT_EQ(controller.quitGameNotiValidTimes.size(), c.quitWindows) << c.quit;
    EXPECT_TRUE(log.Contains("not a valid")) << c.daily;
    // Broken text must not stop the planning: the daily reminder is still there, and rounds do not
    // add to each other.
    EXPECT_EQ(NotificationScheduler::Instance().Pending().size(), 1u);
    GameObject::DestroyImmediate(&controller.Owner());
  }
}

TEST_F(LocalNotificationControllerTest, DueReminderIsShownWhileTheGameRuns) {
  LocalNotificationController& controller = Make();
  controller.Notify(5, 60, {"Soon", "now"});
  // Stepping a frame does not move the manual clock, so the reminder, due in 60 seconds, stays
  // pending until the clock is advanced by 61.
  Engine::Instance().Step(1.0f / 60);
  EXPECT_TRUE(shown->shown.empty());
  clock->Advance(61);
  Engine::Instance().Step(1.0f / 60);
  ASSERT_EQ(shown->shown.size(), 1u);
  EXPECT_EQ(shown->shown[0].title, "Soon");
}
}  // namespace
