// Reminders handed to the system so that they reach a closed game: the scheduler's use of the
// system's service (a recording one), the user timers' argument vectors, the real programs
// replaced by recording stand-ins, and, where a user session manager runs, a real timer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../core/LogCapture.h"
#include "platform/device/ChildProcess.h"
#include "platform/notifications/NotificationScheduler.h"
#include "platform/notifications/RecordingNotificationSink.h"
#include "platform/notifications/RecordingSystemReminders.h"
#include "platform/notifications/SystemdUserReminders.h"

namespace {
namespace fs = std::filesystem;

PendingNotification Reminder(int id, double at, std::string title = "Your grove", std::string message = "misses you") {
  PendingNotification n;
  n.id = id;
  n.fireAtUnixSeconds = at;
  n.title = std::move(title);
  n.message = std::move(message);
  return n;
}

class SystemRemindersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("oxygrove-system-reminders-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Both recorders are handed over to the scheduler, so their addresses are taken before the moves
  // empty the local pointers. The fields shown and system then refer to the latest scheduler's
  // recorders and are valid only while it lives.
  std::unique_ptr<NotificationScheduler> Make(bool systemAvailable = true) {
    auto sink = std::make_unique<RecordingNotificationSink>();
    auto system = std::make_unique<RecordingSystemReminders>();
    system->available = systemAvailable;
    shown = sink.get();
    this->system = system.get();
    return std::make_unique<NotificationScheduler>((folder / "notifications.json").string(), std::move(sink),
                                                   std::move(system));
  }

  fs::path folder;
  RecordingNotificationSink* shown = nullptr;
  RecordingSystemReminders* system = nullptr;
};

TEST_F(SystemRemindersTest, EachReminderIsHandedToTheSystemReplacedAndCancelledByItsId) {
  auto scheduler = Make();
  scheduler->Schedule(Reminder(99999, 1000));
  scheduler->Schedule(Reminder(88888, 2000));
  scheduler->Schedule(Reminder(99999, 3000));  // replaces the first
  // Each Schedule reaches the system, a replacement included, so there are three handovers
  // although only two reminders are pending.
  ASSERT_EQ(system->scheduled.size(), 3u);
  EXPECT_EQ(system->scheduled[2].fireAtUnixSeconds, 3000);
  ASSERT_EQ(scheduler->Pending().size(), 2u);
  EXPECT_TRUE(scheduler->Find(99999)->systemTimer);

  scheduler->Cancel(88888);
  scheduler->Cancel(12345);  // not pending: the system is not bothered
  EXPECT_EQ(system->cancelled, std::vector<int32_t>{88888});
  scheduler->CancelAll();
  // CancelAll asks the system only for 99999, the one still pending; 88888 was cancelled before
  // and is not repeated.
  EXPECT_EQ(system->cancelled, (std::vector<int32_t>{88888, 99999}));
  EXPECT_TRUE(scheduler->Pending().empty());
}

TEST_F(SystemRemindersTest, TheGameDoesNotShowAgainWhatTheSystemShowsAlsoAfterARestart) {
  // The temporary scheduler ends with this statement, so the systemTimer mark read below has come
  // through the file.
  Make()->Schedule(Reminder(1, 100));
  auto restarted = Make();
  ASSERT_NE(restarted->Find(1), nullptr);
  EXPECT_TRUE(restarted->Find(1)->systemTimer);
  // The due reminder is counted and dropped from the pending ones, yet the sink stays empty
  // because the system's timer does the showing.
  EXPECT_EQ(restarted->Poll(DateTime::FromUnixSeconds(200)), 1);
  EXPECT_TRUE(shown->shown.empty());
  EXPECT_TRUE(restarted->Pending().empty());
}

TEST_F(SystemRemindersTest, WithoutTheSystemOrWhenItRefusesTheRunningGameShowsTheReminder) {
  // Both rounds use the same file. Poll takes the reminder out of it at the end of the first, so
  // the second starts with nothing pending.
  for (const bool available : {false, true}) {
    auto scheduler = Make(available);
    // With available false the system is missing altogether; with available true it is there but
    // turns the reminder down. Either way the reminder must stay with the game.
    system->accepts = false;
    scheduler->Schedule(Reminder(7, 100));
    EXPECT_FALSE(scheduler->Find(7)->systemTimer) << available;
    EXPECT_EQ(scheduler->Poll(DateTime::FromUnixSeconds(200)), 1);
    ASSERT_EQ(shown->shown.size(), 1u) << available;
    EXPECT_EQ(shown->shown[0].id, 7);
  }
}

TEST_F(SystemRemindersTest, AReplacementTheSystemRefusesStopsTheOldTimer) {
  auto scheduler = Make();
  scheduler->Schedule(Reminder(5, 100));
  system->accepts = false;
  // The system still holds the timer for 100 when it refuses the one for 500. Without the cancel
  // the old reminder would appear as well, so the id is cancelled and the game takes over the new
  // time.
  scheduler->Schedule(Reminder(5, 500));
  EXPECT_EQ(system->cancelled, std::vector<int32_t>{5});
  EXPECT_FALSE(scheduler->Find(5)->systemTimer);
}

TEST(SystemdUserRemindersTest, TimersAreNamedByIdAndTextsStayArgumentsOfTheirOwn) {
  struct Case {
    std::string title, message, shownTitle, shownMessage;
  };
  // systemd expands variables in a unit's command and reads $$ as one plain $, so "costs $5" is
  // handed over as "costs $$5". Quotes, semicolons and backquotes need no change, as no shell
  // reads them.
  const Case cases[] = {
      {"Your grove", "misses you", "Your grove", "misses you"},
      {"-t 0", "--urgency=critical", "-t 0", "--urgency=critical"},                   // after "--": never options
      {"$HOME", "${PATH} costs $5", "$$HOME", "$${PATH} costs $$5"},                  // no variable is expanded
      {"a'b\"c; rm -rf ~ | x", "`id` $(id)", "a'b\"c; rm -rf ~ | x", "`id` $$(id)"},  // no shell
  };
  for (const Case& c : cases) {
    const auto arguments = SystemdUserReminders::ScheduleArguments(Reminder(99999, 1798110000, c.title, c.message));
    ASSERT_GE(arguments.size(), 4u);
    EXPECT_EQ(arguments[0], "systemd-run");
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), "--user"), arguments.end());
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), "--unit=oxygrove-reminder-99999"), arguments.end());
    // 1798110000 is 20811 whole days and 39600 seconds, hence 11:00:00. The zone is written out
    // because systemd would otherwise take the time as local.
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), "--on-calendar=2026-12-24 11:00:00 UTC"), arguments.end());
    const auto command = std::find(arguments.begin(), arguments.end(), "notify-send");
    ASSERT_NE(command, arguments.end());
    // The tail starts at the program to run, so comparing it whole also shows that nothing follows
    // the message.
    const std::vector<std::string> tail(command, arguments.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"notify-send", "--app-name=Oxygrove", "--", c.shownTitle, c.shownMessage}));
  }
  EXPECT_EQ(SystemdUserReminders::CancelArguments(88888),
            (std::vector<std::string>{"systemctl", "--user", "--quiet", "stop", "oxygrove-reminder-88888.timer",
                                      "oxygrove-reminder-88888.service"}));
  // The fraction is rounded up to the next whole second: rounding down would fire 0.2 seconds
  // before the time asked for.
  EXPECT_EQ(SystemdUserReminders::CalendarTime(1798110000.2), "2026-12-24 11:00:01 UTC");  // never early
}

// The real programs replaced by scripts on PATH that record their arguments, one a line.
class FakeSystemdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("oxygrove-fake-systemd-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "bin");
    const char* old = std::getenv("PATH");
    savedPath = old ? old : "";
  }
  // PATH belongs to the whole process, so it is put back for the tests that run after this one.
  void TearDown() override {
    setenv("PATH", savedPath.c_str(), 1);
    fs::remove_all(folder);
  }
  // Each call appends to the program's log, one argument a line and an empty line after the last,
  // so several calls can be read from one file. The exit code is what the caller gets to see as
  // success (0) or failure.
  void Program(const std::string& name, int exitCode) {
    const fs::path path = folder / "bin" / name;
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
                        << (folder / (name + ".log")).string() << "'\necho >> '" << (folder / (name + ".log")).string()
                        << "'\nexit " << exitCode << "\n";
    fs::permissions(path, fs::perms::owner_all);
  }
  void UseOnlyFakes() { setenv("PATH", (folder / "bin").string().c_str(), 1); }
  // A program that was never called has no log, and reading the missing file gives an empty text.
  std::string Calls(const std::string& name) const {
    std::ifstream file(folder / (name + ".log"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  fs::path folder;
  std::string savedPath;
};

TEST_F(FakeSystemdTest, ASchedulePassesEveryArgumentWholeAndStopsTheOldTimerFirst) {
  Program("systemctl", 0);
  Program("systemd-run", 0);
  UseOnlyFakes();
  SystemdUserReminders reminders;
  ASSERT_TRUE(reminders.Schedule(Reminder(42, 1798110000, "Trees; $(id)", "line one\nline two")));
  const std::string stops = Calls("systemctl");
  // The show-environment call is the question whether a user session manager answers; it has to
  // succeed before a timer is handed over.
  EXPECT_NE(stops.find("show-environment\n"), std::string::npos) << stops;
  EXPECT_NE(stops.find("stop\noxygrove-reminder-42.timer\noxygrove-reminder-42.service\n"), std::string::npos) << stops;
  const std::string run = Calls("systemd-run");
  EXPECT_NE(run.find("--unit=oxygrove-reminder-42\n"), std::string::npos) << run;
  // The line break inside the message is printed as it is, so the one argument fills two lines of
  // the log. The $ of the title arrives doubled.
  EXPECT_NE(run.find("--\nTrees; $$(id)\nline one\nline two\n"), std::string::npos) << run;
}

TEST_F(FakeSystemdTest, WithoutAUserSessionManagerItSaysSoOnceAndTakesNothing) {
  // The same failing script answers every systemctl call, so the first question already tells that
  // there is no session manager.
  Program("systemctl", 1);  // "Failed to connect to bus"
  Program("systemd-run", 0);
  UseOnlyFakes();
  LogCapture log;
  SystemdUserReminders reminders;
  EXPECT_FALSE(reminders.Schedule(Reminder(1, 100)));
  EXPECT_FALSE(reminders.Schedule(Reminder(2, 100)));
  reminders.Cancel(1);
  // Two schedules and a cancel met the missing manager, but only one line is logged, so a game
  // without systemd does not fill its log.
  EXPECT_EQ(log.CountStartingWith("Reminders: no user session manager"), 1);
  EXPECT_TRUE(Calls("systemd-run").empty());

  fs::remove(folder / "bin" / "systemctl");  // not installed at all
  // A new object is used so that nothing the first one has found out can decide the answer.
  SystemdUserReminders absent;
  EXPECT_FALSE(absent.Available());
}

TEST_F(FakeSystemdTest, ARefusedTimerIsReportedAsNotTaken) {
  // The session manager answers here, so the refusal can only come from the exit code of
  // systemd-run.
  Program("systemctl", 0);
  Program("systemd-run", 1);
  UseOnlyFakes();
  SystemdUserReminders reminders;
  EXPECT_FALSE(reminders.Schedule(Reminder(3, 100)));
}

// Gives what the command prints on its standard output, or an empty text when it cannot be
// started; the exit code is not looked at. The command goes through a shell, so callers pass fixed
// words and a unit name only.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

TEST(SystemdUserTimerTest, AScheduledReminderIsListedByTheSystemAfterTheGameHasGone) {
  if (ChildProcess::Run({"systemctl", "--user", "--quiet", "show-environment"}, 5) != 0)
    GTEST_SKIP() << "no user session manager answers here (systemctl --user show-environment fails), so there "
                    "are no user timers to list";
  // Ids run from 900000 to 989999 by process id, which keeps test runs side by side apart and
  // stays clear of the ids the other tests use.
  const int32_t id = 900000 + static_cast<int32_t>(::getpid() % 90000);
  const std::string file =
      (fs::temp_directory_path() / ("oxygrove-timer-" + std::to_string(::getpid()) + ".json")).string();
  {
    NotificationScheduler scheduler(file, std::make_unique<RecordingNotificationSink>(),
                                    std::make_unique<SystemdUserReminders>());
    // Three days ahead, the timer cannot fire while the test runs.
    scheduler.Schedule(Reminder(id, static_cast<double>(std::time(nullptr)) + 86400 * 3));
  }  // the game has quit
  const std::string unit = SystemdUserReminders::UnitName(id);
  const std::string listed = Output("systemctl --user list-timers --all --no-pager " + unit + ".timer");
  // A failure here must not end the test, or the cancel below would be skipped and a real timer
  // left behind in the user's session.
  EXPECT_NE(listed.find(unit + ".timer"), std::string::npos) << listed;
  // A new object can cancel the timer because the unit's name follows from the id alone; nothing
  // is remembered from scheduling.
  SystemdUserReminders().Cancel(id);
  EXPECT_EQ(Output("systemctl --user list-timers --all --no-pager " + unit + ".timer").find(unit + ".timer"),
            std::string::npos);
  fs::remove(file);
}

}  // namespace
