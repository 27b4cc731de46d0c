#pragma once
// Shows a reminder with notify-send, started directly with an argument vector (no shell), so
// reminder texts are never read as commands or options.
#include <string>
#include <vector>

#include "platform/notifications/NotificationSink.h"

class DesktopNotificationSink : public NotificationSink {
 public:
  void Show(const PendingNotification& notification) override;
  static std::vector<std::string> Arguments(const PendingNotification& notification);
};
