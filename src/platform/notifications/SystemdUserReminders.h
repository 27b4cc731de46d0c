#pragma once
// Reminders as transient systemd user timers, one per reminder, named oxygrove-reminder-ID: the
// timer starts `notify-send` at the reminder's moment whether the game runs or not. Every program
// is started with an argument vector, and the texts travel as arguments of their own.
#include <optional>
#include <string>
#include <vector>

#include "platform/notifications/SystemReminders.h"

class SystemdUserReminders : public SystemReminders {
 public:
  bool Available() override;
  bool Schedule(const PendingNotification& notification) override;
  void Cancel(int32_t id) override;

  static std::string UnitName(int32_t id);  // "oxygrove-reminder-ID"
  // systemd's calendar form of a moment, in UTC: "2026-12-24 11:00:00 UTC".
  static std::string CalendarTime(double unixSeconds);
  // The argument vectors of a schedule and of a cancel.
  static std::vector<std::string> ScheduleArguments(const PendingNotification& notification);
  static std::vector<std::string> CancelArguments(int32_t id);

 private:
  std::optional<bool> available;
};
