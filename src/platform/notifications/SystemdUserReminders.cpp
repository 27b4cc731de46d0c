#include "platform/notifications/SystemdUserReminders.h"

#include <cmath>
#include <ctime>

#include "platform/device/ChildProcess.h"
#include "platform/log/Log.h"

namespace {
constexpr double TimeLimitSeconds = 5;

// The service manager expands "$NAME" in a command's arguments; "$$" stands for one "$".
std::string Literal(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '$') out += '$';
  }
  return out;
}
}  // namespace

std::string SystemdUserReminders::UnitName(int32_t id) { return "oxygrove-reminder-" + std::to_string(id); }

std::string SystemdUserReminders::CalendarTime(double unixSeconds) {
  const std::time_t seconds = static_cast<std::time_t>(std::ceil(unixSeconds));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

std::vector<std::string> SystemdUserReminders::ScheduleArguments(const PendingNotification& notification) {
  const std::string unit = UnitName(notification.id);
  return {"systemd-run", "--user", "--quiet", "--collect", "--unit=" + unit,
          "--description=Oxygrove reminder " + std::to_string(notification.id),
          "--on-calendar=" + CalendarTime(notification.fireAtUnixSeconds), "--timer-property=AccuracySec=1s",
          // The command: "--" ends notify-send's options, so a title starting with '-' stays a title.
          "notify-send", "--app-name=Oxygrove", "--", Literal(notification.title), Literal(notification.message)};
}

std::vector<std::string> SystemdUserReminders::CancelArguments(int32_t id) {
  const std::string unit = UnitName(id);
  return {"systemctl", "--user", "--quiet", "stop", unit + ".timer", unit + ".service"};
}

bool SystemdUserReminders::Available() {
  if (!available) {
    const int code = ChildProcess::Run({"systemctl", "--user", "--quiet", "show-environment"}, TimeLimitSeconds);
    available = code == 0;
    if (!*available)
      Log::Info(
          "Reminders: no user session manager answers (systemctl --user: {}); reminders show only while the "
          "game runs",
          code == ChildProcess::NotStarted ? std::string("not found") : "exit code " + std::to_string(code));
  }
  return *available;
}

bool SystemdUserReminders::Schedule(const PendingNotification& notification) {
  if (!Available()) return false;
  // A timer of the same name would make systemd-run fail: the new moment replaces the old one.
  Cancel(notification.id);
  const int code = ChildProcess::Run(ScheduleArguments(notification), TimeLimitSeconds);
  if (code != 0) {
    Log::Warning("Reminders: the user timer {} could not be made (systemd-run: {}); it shows only while the game runs",
                 UnitName(notification.id), code);
    return false;
  }
  Log::Info("Reminders: {} scheduled with the system for {}", UnitName(notification.id),
            CalendarTime(notification.fireAtUnixSeconds));
  return true;
}

void SystemdUserReminders::Cancel(int32_t id) {
  if (!Available()) return;
  // Stopping a timer that is not there fails quietly; that is the wanted outcome too.
  ChildProcess::Run(CancelArguments(id), TimeLimitSeconds);
}
