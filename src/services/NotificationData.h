#pragma once
#include <string>

// One reminder text.
struct NotificationData {
  std::string title;
  std::string message;
};
