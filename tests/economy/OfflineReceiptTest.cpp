/*
 * Holds the offline receipt to hand-worked sums, first for an absence that has ended, through For
 * and Describe, then for one still planned, through Preview.
 */
#include "economy/OfflineReceipt.h"

#include <gtest/gtest.h>

#include "economy/OfflineEarning.h"

namespace {

TEST(OfflineReceiptTest, TheReceiptSaysHowLongAtWhichRateAndWhatTheCapHeldBack) {
  struct Case {
    const char* name;
    double away;
    double rate;
    double earned;
    bool capped;
    double missed;
    const char* text;
  };
  const double cap = OfflineEarning::MaxAwaySeconds;
  const Case cases[] = {
      {"two hours", 7200, 11, 79200, false, 0, "Away 2h 00m, earning 11/s."},
      {"too short to earn", 600, 11, 0, false, 0, "Away 10m 00s, earning 11/s."},
      {"exactly the cap", cap, 2, cap * 2, false, 0, "Away 2d 00h, earning 2/s."},
      {"a day beyond the cap", cap + 86400, 2, cap * 2, true, 172800,
       "Away 3d 00h, earning 2/s.\nThe 48h limit held back 172.80k more."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For takes seconds. In the last row the absence is 172800 + 86400 seconds at 2/s: the part
    // under the cap pays 345600, and the extra day is the missed 172800 that the text prints as
    // 172.80k.
    const OfflineReceipt receipt = OfflineReceipt::For(c.away, c.rate, 30);
    EXPECT_DOUBLE_EQ(receipt.earned, c.earned);
    EXPECT_EQ(receipt.capped, c.capped);
    EXPECT_DOUBLE_EQ(receipt.missed, c.missed);
    EXPECT_EQ(receipt.Describe(), c.text);
  }
}

TEST(OfflineReceiptTest, ThePreviewIsWhatAnAbsenceOfThatLengthWouldEarn) {
  // Preview takes hours, unlike For: 8 * 3600 * 11 = 316800, shown as 316.80k.
  EXPECT_EQ(OfflineReceipt::Preview(8, 11, 30), "If you leave now for 8 hours, you will find 316.80k coins.");
  EXPECT_EQ(OfflineReceipt::Preview(1, 11, 30), "If you leave now for 1 hour, you will find 39.60k coins.");
  // Beyond the cap a longer absence finds no more.
  EXPECT_EQ(OfflineReceipt::Preview(72, 1, 30), "If you leave now for 72 hours, you will find 172.80k coins.");
  EXPECT_EQ(OfflineReceipt::Preview(48, 1, 30), "If you leave now for 48 hours, you will find 172.80k coins.");
}

}  // namespace
