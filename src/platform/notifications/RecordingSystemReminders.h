#pragma once
// A system reminder service for tests: records what it is asked, answers as set.
#include <vector>

#include "platform/notifications/SystemReminders.h"

class RecordingSystemReminders : public SystemReminders {
 public:
  bool available = true;
  bool accepts = true;
  int availabilityChecks = 0;
  std::vector<PendingNotification> scheduled;  // in the order asked
  std::vector<int32_t> cancelled;

  bool Available() override {
    ++availabilityChecks;
    return available;
  }
  bool Schedule(const PendingNotification& notification) override {
    if (!available) return false;
    scheduled.push_back(notification);
    return accepts;
  }
  void Cancel(int32_t id) override {
    if (available) cancelled.push_back(id);
  }
};
