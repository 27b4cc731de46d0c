#pragma once
// What the player is told about an absence: how long it was, the rate it earned at, what it
// earned, and, when the cap of OfflineEarning::MaxAwaySeconds applied, how much more the time
// beyond it would have earned. Also the preview of an absence that has not happened yet.
#include <string>

class OfflineReceipt {
 public:
  double awaySeconds = 0;
  double ratePerSecond = 0;
  double earned = 0;
  bool capped = false;
  double missed = 0;  // earned beyond the cap, were there none

  static OfflineReceipt For(double awaySeconds, double ratePerSecond, double minimumMinutes);

  // "Away 2h 05m, earning 11/s." and, when capped, "The 48h limit held back 1.23m more."
  std::string Describe() const;
  // "If you leave now for 8 hours, you will find 316.80k coins."
  static std::string Preview(int hours, double ratePerSecond, double minimumMinutes);
  // "3d 04h", "2h 05m", "4m 10s", "12s".
  static std::string ShortDuration(double seconds);
};
