/*
 * Keeps a copy of each notification in call order, for tests to inspect.
 */
#pragma once
#include <vector>

#include "platform/notifications/NotificationSink.h"

class RecordingNotificationSink : public NotificationSink {
 public:
  void Show(const PendingNotification& notification) override { shown.push_back(notification); }
  std::vector<PendingNotification> shown;
};
