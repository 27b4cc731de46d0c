#pragma once
// Pending reminders, kept in a file (notifications.json in the data directory) so they survive
// restarts. Scheduling an identifier that is pending replaces it. With the system's reminder
// service (a user timer on the desktop) each reminder is also handed to the system, which shows it
// even when the game is closed; cancelling or replacing it reaches the system too. Poll shows the
// reminders whose moment has come through the sink, unless the system shows them, and drops them.
#include <memory>
#include <string>
#include <vector>

#include "platform/notifications/NotificationSink.h"
#include "platform/notifications/PendingNotification.h"
#include "platform/notifications/SystemReminders.h"
#include "platform/time/DateTime.h"

class NotificationScheduler {
 public:
  // `filePath` empty: memory only. Reads what the file holds; a broken file is logged and ignored.
  // `system` may be null: reminders then show only while the game runs.
  NotificationScheduler(std::string filePath, std::unique_ptr<NotificationSink> sink,
                        std::unique_ptr<SystemReminders> system = nullptr);

  void Schedule(PendingNotification notification);
  void Cancel(int32_t id);
  void CancelAll();
  const std::vector<PendingNotification>& Pending() const { return pending; }
  const PendingNotification* Find(int32_t id) const;

  // Shows and removes every reminder due at `now` (the system shows its own); returns how many came due.
  int Poll(DateTime now);

  NotificationSink& Sink() { return *sink; }

  // The scheduler the game uses: notifications.json in the service data directory, shown on
  // the desktop. Tests install their own.
  static NotificationScheduler& Instance();
  static void SetInstance(std::unique_ptr<NotificationScheduler> scheduler);

 private:
  void Load();
  void Save() const;

  std::string filePath;
  std::unique_ptr<NotificationSink> sink;
  std::unique_ptr<SystemReminders> system;
  std::vector<PendingNotification> pending;
};
