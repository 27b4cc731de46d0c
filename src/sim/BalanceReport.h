#pragma once
// What a balance run writes: the time series as CSV, the short text summary and the plots (time
// to each level, production over time, where the money went).
#include <string>

#include "sim/BalanceRun.h"

class BalanceReport {
 public:
  static std::string Csv(const BalanceRun::Result& result);
  // Only simulated figures: the same run gives the same text on any machine with the same build.
  static std::string Summary(const BalanceRun::Result& result);
  static std::string LevelPlot(const BalanceRun::Result& result);
  static std::string ProductionPlot(const BalanceRun::Result& result);
  static std::string SpendingChart(const BalanceRun::Result& result);

  // Writes all five into `folder` (made when missing); false, with `error`, when a file cannot be
  // written.
  static bool WriteAll(const BalanceRun::Result& result, const std::string& folder, std::string& error);

  // "2d 03:04:05".
  static std::string Duration(double seconds);
};
