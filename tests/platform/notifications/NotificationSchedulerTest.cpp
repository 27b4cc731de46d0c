#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/notifications/DesktopNotificationSink.h"
#include "platform/notifications/NotificationScheduler.h"
#include "platform/notifications/RecordingNotificationSink.h"

namespace {
class NotificationSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = (std::filesystem::temp_directory_path() / ("oxygrove-reminders-" + std::to_string(::getpid()) + ".json")).string();
    std::filesystem::remove(file);
  }
  void TearDown() override { std::filesystem::remove(file); }

  std::unique_ptr<NotificationScheduler> Make() {
    auto sink = std::make_unique<RecordingNotificationSink>();
    recorder = sink.get();
    return std::make_unique<NotificationScheduler>(file, std::move(sink));
  }

  static PendingNotification Reminder(int id, double at, std::string title) {
    PendingNotification n;
    n.id = id;
    n.fireAtUnixSeconds = at;
    n.title = std::move(title);
    n.message = "Your trees miss you";
    return n;
  }

  std::string file;
  RecordingNotificationSink* recorder = nullptr;
};

TEST_F(NotificationSchedulerTest, SameIdentifierReplacesThePendingReminderAcrossRestarts) {
  {
    auto scheduler = Make();
    scheduler->Schedule(Reminder(99999, 1000, "first"));
    scheduler->Schedule(Reminder(88888, 2000, "quit"));
  }
  auto scheduler = Make();
  ASSERT_EQ(scheduler->Pending().size(), 2u);
  scheduler->Schedule(Reminder(99999, 3000, "second"));
  ASSERT_EQ(scheduler->Pending().size(), 2u);
  EXPECT_EQ(scheduler->Find(99999)->title, "second");
  EXPECT_EQ(scheduler->Find(99999)->fireAtUnixSeconds, 3000);

  scheduler->Cancel(88888);
  EXPECT_EQ(Make()->Pending().size(), 1u);
  scheduler->CancelAll();
  EXPECT_TRUE(Make()->Pending().empty());
}

TEST_F(NotificationSchedulerTest, PollShowsDueRemindersOnce) {
  auto scheduler = Make();
  scheduler->Schedule(Reminder(1, 100, "early"));
  scheduler->Schedule(Reminder(2, 200, "late"));
  EXPECT_EQ(scheduler->Poll(DateTime::FromUnixSeconds(99)), 0);
  EXPECT_EQ(scheduler->Poll(DateTime::FromUnixSeconds(100)), 1);
  EXPECT_EQ(scheduler->Poll(DateTime::FromUnixSeconds(150)), 0);
  ASSERT_EQ(recorder->shown.size(), 1u);
  EXPECT_EQ(recorder->shown[0].title, "early");
  EXPECT_EQ(Make()->Pending().size(), 1u);  // the shown one is gone from the file too
}

TEST_F(NotificationSchedulerTest, UnreadableFileStartsEmpty) {
  std::ofstream(file) << "{not json";
  auto scheduler = Make();
  EXPECT_TRUE(scheduler->Pending().empty());
  scheduler->Schedule(Reminder(5, 10, "fresh"));
  EXPECT_EQ(Make()->Pending().size(), 1u);
}

TEST(DesktopNotificationSinkTest, TextsAreNeverReadAsOptions) {
  PendingNotification n;
  n.title = "--help; rm -rf ~";
  n.message = "$(reboot)";
  auto args = DesktopNotificationSink::Arguments(n);
  ASSERT_GE(args.size(), 3u);
  EXPECT_EQ(args[args.size() - 3], "--");
  EXPECT_EQ(args[args.size() - 2], n.title);
  EXPECT_EQ(args.back(), n.message);
}
}  // namespace
