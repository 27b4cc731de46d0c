#pragma once
// The statistics page: one line per count, amounts in the game's short number form.
#include <string>
#include <vector>

#include "ui/Popup.h"

class GameStatistics;

class StatisticsPopup : public Popup {
 public:
  static constexpr const char* Path = "Popups/StatisticsPopup";

  void OnOpen();
  // Caption and shown value of each line, in page order.
  static std::vector<std::pair<std::string, std::string>> Lines(const GameStatistics& statistics);

  static void RegisterTemplate();
};
