#pragma once
// The system's own reminder service, which shows a reminder at its moment even when the game is
// closed: a user timer on the desktop. Each reminder is known by its identifier; scheduling an
// identifier again replaces it.
#include <cstdint>

#include "platform/notifications/PendingNotification.h"

class SystemReminders {
 public:
  virtual ~SystemReminders() = default;
  // Whether the service answers here (asked once; a desktop without a user session manager has none).
  virtual bool Available() = 0;
  // True when the system took the reminder.
  virtual bool Schedule(const PendingNotification& notification) = 0;
  virtual void Cancel(int32_t id) = 0;
};
