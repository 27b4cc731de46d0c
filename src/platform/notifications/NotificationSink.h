#pragma once
// Where a due reminder is shown: the desktop's notification service, or a recorder in tests.
#include "platform/notifications/PendingNotification.h"

class NotificationSink {
 public:
  virtual ~NotificationSink() = default;
  virtual void Show(const PendingNotification& notification) = 0;
};
