/*
 * Works out the figures of an absence and words them for the player. For fills a receipt using the
 * same earning formula that pays the coins, so text and payment agree; Describe words a past
 * absence, and Preview runs an imagined one through For.
 */
#include "economy/OfflineReceipt.h"

#include <cmath>
#include <cstdio>

#include "core/StringExtension.h"
#include "economy/OfflineEarning.h"

OfflineReceipt OfflineReceipt::For(double awaySeconds, double ratePerSecond, double minimumMinutes) {
  OfflineReceipt receipt;
  // A value that is not finite gives an all-zero receipt.
  if (!std::isfinite(awaySeconds) || !std::isfinite(ratePerSecond)) return receipt;
  receipt.awaySeconds = std::fmax(awaySeconds, 0.0);
  receipt.ratePerSecond = std::fmax(ratePerSecond, 0.0);
  receipt.earned = OfflineEarning::EarningFor(awaySeconds, receipt.ratePerSecond, minimumMinutes);
  // Capped needs an earning, so a zero rate never reports a limit. 180000 seconds at 2 per second
  // earn 345600 and miss 7200 * 2 = 14400.
  receipt.capped = receipt.earned > 0 && awaySeconds > OfflineEarning::MaxAwaySeconds;
  if (receipt.capped) receipt.missed = (awaySeconds - OfflineEarning::MaxAwaySeconds) * receipt.ratePerSecond;
  return receipt;
}

std::string OfflineReceipt::ShortDuration(double seconds) {
  // Converting NaN or an infinity to an integer is undefined, so these become 0 first, as
  // negatives do. Fractions are cut off.
  const auto total = static_cast<long long>(std::isfinite(seconds) && seconds > 0 ? seconds : 0);
  char text[48];
  // Two units at most, the rest cut: 273600 seconds are 76 hours, shown as "3d 04h".
  if (total >= 86400) std::snprintf(text, sizeof text, "%lldd %02lldh", total / 86400, total / 3600 % 24);
  else if (total >= 3600) std::snprintf(text, sizeof text, "%lldh %02lldm", total / 3600, total / 60 % 60);
  else if (total >= 60) std::snprintf(text, sizeof text, "%lldm %02llds", total / 60, total % 60);
  else std::snprintf(text, sizeof text, "%llds", total);
  return text;
}

std::string OfflineReceipt::Describe() const {
  std::string text =
      "Away " + ShortDuration(awaySeconds) + ", earning " + StringExtension::ToCurrency(ratePerSecond) + "/s.";
  if (capped) {
    const int capHours = static_cast<int>(OfflineEarning::MaxAwaySeconds / 3600);
    text += "\nThe " + std::to_string(capHours) + "h limit held back " + StringExtension::ToCurrency(missed) + " more.";
  }
  return text;
}

std::string OfflineReceipt::Preview(int hours, double ratePerSecond, double minimumMinutes) {
  const OfflineReceipt receipt = For(hours * 3600.0, ratePerSecond, minimumMinutes);
  return "If you leave now for " + std::to_string(hours) + (hours == 1 ? " hour" : " hours") + ", you will find " +
         StringExtension::ToCurrency(receipt.earned) + " coins.";
}
