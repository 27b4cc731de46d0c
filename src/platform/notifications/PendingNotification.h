#pragma once
// One reminder waiting for its moment, with everything the game asked to show it with.
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

struct PendingNotification {
  int32_t id = 0;
  double fireAtUnixSeconds = 0;  // UTC
  std::string title;
  std::string message;
  std::string ticker;
  bool sound = true;
  bool vibrate = true;
  bool light = true;
  std::string smallIcon;
  std::array<float, 4> smallIconColor{0, 0, 0, 1};
  std::string largeIcon;
  bool systemTimer = false;  // the system shows it at its moment (a user timer), not the running game

  nlohmann::json ToJson() const;
  // Missing members keep their defaults; a non-object gives a default record.
  static PendingNotification FromJson(const nlohmann::json& json);
};
