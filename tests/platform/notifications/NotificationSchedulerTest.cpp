/*
 * Exercises reminders from scheduling to showing, with a restart played by building a second
 * scheduler on the same file. The fixture's schedulers show into a recording sink, and time is
 * passed to Poll, so no test there waits for a clock. The desktop sink is tested apart, by putting
 * a script named notify-send first on PATH and reading back the arguments it received.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "platform/notifications/DesktopNotificationSink.h"
#include "platform/notifications/NotificationScheduler.h"
#include "platform/notifications/RecordingNotificationSink.h"

namespace {
class NotificationSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = (std::filesystem::temp_directory_path() / ("oxygrove-reminders-" + std::to_string(::getpid()) + ".json"))
               .string();
    std::filesystem::remove(file);
  }
  void TearDown() override { std::filesystem::remove(file); }

  // The scheduler takes over the sink, so recorder is only borrowed and belongs to the latest
  // scheduler made. Calling Make again points it at another sink, and it must not be read once its
  // scheduler is gone.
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
    // The scheduler goes away at the end of this block, so what the next one finds can only come
    // from the file.
    scheduler->Schedule(Reminder(88888, 2000, "quit"));
  }
  auto scheduler = Make();
  ASSERT_EQ(scheduler->Pending().size(), 2u);
  scheduler->Schedule(Reminder(99999, 3000, "second"));
  ASSERT_EQ(scheduler->Pending().size(), 2u);
  EXPECT_EQ(scheduler->Find(99999)->title, "second");
  EXPECT_EQ(scheduler->Find(99999)->fireAtUnixSeconds, 3000);

  scheduler->Cancel(88888);
  // The first scheduler is still alive here, so a second one sees one reminder only if Cancel has
  // already written the file.
  EXPECT_EQ(Make()->Pending().size(), 1u);
  scheduler->CancelAll();
  EXPECT_TRUE(Make()->Pending().empty());
}

TEST_F(NotificationSchedulerTest, PollShowsDueRemindersOnce) {
  auto scheduler = Make();
  scheduler->Schedule(Reminder(1, 100, "early"));
  scheduler->Schedule(Reminder(2, 200, "late"));
  // A reminder is due from its own second on: nothing at 99, one at 100, and at 150 the first is
  // not shown again while the second waits for 200.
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

TEST(DesktopNotificationSinkTest, NotifierGetsTheTextsAsPlainArguments) {
  namespace fs = std::filesystem;
  fs::path folder = fs::temp_directory_path() / ("oxygrove-notifier-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::path record = folder / "args.txt";
  {
    // The block closes the script before it is run, since Linux refuses to execute a file that is
    // still open for writing.
    std::ofstream fake(folder / "notify-send");
    // The arguments go to a .tmp file that is renamed when complete, so the wait below, which
    // looks for args.txt, cannot find a half-written record.
    fake << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << record.string() << ".tmp\"\n"
         << "mv \"" << record.string() << ".tmp\" \"" << record.string() << "\"\n";
  }
  fs::permissions(folder / "notify-send", fs::perms::owner_all);
  std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  // The folder goes in front of the old PATH instead of replacing it, because the script itself
  // needs mv.
  setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);

  PendingNotification n;
  n.title = "Trees; $(touch pwned)";
  n.message = "`id` & more";
  DesktopNotificationSink().Show(n);
  // Show may return before the notifier has run, so the record is awaited for up to 200 times 10
  // ms, about two seconds.
  for (int i = 0; i < 200 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  setenv("PATH", oldPath.c_str(), 1);

  std::ifstream in(record);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"--app-name=Oxygrove", "--", n.title, n.message}));
  // Had a shell read the title, touch would have left this file in the working directory.
  EXPECT_FALSE(fs::exists("pwned"));
  fs::remove_all(folder);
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
