/*
 * Coins for time away are a rate per second times the absence, paid only from a minimum absence
 * and for two days at most. Save stamps the moment of leaving. Check measures from that stamp,
 * adds the result to what is still owed and sets a new stamp, and Collect pays the sum and clears
 * it. The bare rule is tested first, then the whole path with a movable clock and restarts on the
 * same store.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/BoardItem.h"
#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "boosters/BoosterTestWorld.h"
#include "core/SectionSettings.h"
#include "economy/OfflineEarning.h"
#include "platform/automation/StateDump.h"

namespace {

class OfflineEarningTest : public BoosterTestWorld {
 protected:
  void SetUp() override {
    BoosterTestWorld::SetUp();
    session->CreateTreeCatalogue();
    // One oak at level 100 produces 126 a second; the scarecrow at level 1 earns ceil(126 x 8%) = 11.
    Tree& oak = *session->Trees()->Trees()[0];
    oak.upgrader.CurrentLevel(100);
    session->Board().BoardItems()[0]->Slots()[0].AddTree(std::make_shared<PlantTree>(&oak, 1));
    // The tests below expect multiples of 11, so a different rate stops each of them here instead
    // of failing on odd amounts.
    ASSERT_DOUBLE_EQ(Boosters().ScareCrowValue(), 11);
  }
  OfflineEarning& Offline() { return session->Offline(); }
  // The player leaves for `seconds` and comes back.
  double Away(double seconds) {
    Offline().Save();
    clock->Advance(seconds);
    return Offline().Check();
  }
  // Trees and board are saved first because the new session reads them from the store, and the
  // rate depends on them. The offline stamp is deliberately not renewed here, so time since the
  // last Save or Check still counts after the restart.
  void RestartOnTheSameSave() {
    session->Trees()->Save();
    session->Board().Save();
    Restart();
    session->CreateBoosterCatalogue();
  }
};

TEST(OfflineEarningRule, TheMinimumAbsenceAndTheTwoDayCap) {
  struct Case {
    // The minimum is in minutes, the absence in seconds. Half a second short of 1800 pays nothing,
    // while exactly 1800 pays from the first second: 1800 x 7 = 12600. The cap is 2 x 86400 =
    // 172800 s, and a negative absence pays nothing.
    double away, earning;
  } cases[] = {{29 * 60, 0},
               {30 * 60 - 0.5, 0},
               {30 * 60, 1800 * 7},
               {7200, 7200 * 7},
               {5 * 86400, 172800 * 7},
               {172800 + 1, 172800 * 7},
               {-3 * 3600, 0},
               {0, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(OfflineEarning::EarningFor(c.away, 7, 30), c.earning) << c.away;
  EXPECT_DOUBLE_EQ(OfflineEarning::EarningFor(7200, 0, 30), 0);
  // A minimum of half a minute is 30 s, so 60 s qualify and pay 60 x 2.
  EXPECT_DOUBLE_EQ(OfflineEarning::EarningFor(60, 2, 0.5), 120);
}

TEST(OfflineEarningRule, TheTimestampIsTheUtcTicksWithTheTopBitSet) {
  const DateTime instant = DateTime::FromCivil(2026, 6, 1, 12, 0, 0);
  const std::string text = OfflineEarning::EncodeTimestamp(instant);
  // Setting the top bit of a signed 64-bit number equals subtracting 2^63 here, so the text is
  // negative. It is done in two steps because 2^63 itself does not fit the type.
  EXPECT_EQ(text, std::to_string(instant.ticks - 9223372036854775807LL - 1));
  EXPECT_EQ(OfflineEarning::DecodeTimestamp(text)->ticks, instant.ticks);
  EXPECT_FALSE(OfflineEarning::DecodeTimestamp("yesterday"));
  EXPECT_FALSE(OfflineEarning::DecodeTimestamp(""));
}

TEST_F(OfflineEarningTest, AFirstRunWithoutATimestampOffersNothing) {
  EXPECT_DOUBLE_EQ(Offline().Check(), 0);
  EXPECT_DOUBLE_EQ(Offline().AwaySeconds(), 0);
}

TEST_F(OfflineEarningTest, TwoHoursAwayOfferTheScarecrowsRateAndTheOfferIsStoredWithAFreshTimestamp) {
  EXPECT_DOUBLE_EQ(Away(7200), 7200 * 11);
  EXPECT_DOUBLE_EQ(Offline().AwaySeconds(), 7200);
  EXPECT_EQ(prefs->GetString(OfflineEarning::KeyOfflineEarningOwed), "79200");
  // Check renews the stamp together with the offer. With the old stamp kept, the next Check would
  // count the same two hours again.
  EXPECT_EQ(Offline().Timestamp(), DateTime::UtcNow());
  const nlohmann::json dump = StateDump::Build().at("offline");
  EXPECT_EQ(dump.at("pending"), 79200.0);
  EXPECT_EQ(dump.at("awaySeconds"), 7200.0);
}

TEST_F(OfflineEarningTest, BelowTheMinimumOrWithTheClockSetBackNothingIsOffered) {
  EXPECT_DOUBLE_EQ(Away(29 * 60), 0);
  EXPECT_DOUBLE_EQ(Away(-86400), 0);
  // An offer of zero writes no entry, so the key exists only while something is owed.
  EXPECT_FALSE(prefs->HasKey(OfflineEarning::KeyOfflineEarningOwed));
}

TEST_F(OfflineEarningTest, FiveDaysAwayPayTwoDays) { EXPECT_DOUBLE_EQ(Away(5 * 86400), 172800 * 11); }

TEST_F(OfflineEarningTest, CollectingPaysOnceAndTheTripleOnlyWhatWasOwed) {
  Away(3600);
  const double coins = Coins();
  // The factor multiplies the amount owed: 3 x 3600 x 11 = 118800. A second Collect finds nothing
  // left and pays 0.
  EXPECT_DOUBLE_EQ(Offline().Collect(3), 3 * 3600 * 11);
  EXPECT_DOUBLE_EQ(Coins(), coins + 3 * 3600 * 11);
  EXPECT_DOUBLE_EQ(SectionSettings::GetCoin(), Coins());
  EXPECT_FALSE(prefs->HasKey(OfflineEarning::KeyOfflineEarningOwed));
  EXPECT_DOUBLE_EQ(Offline().Collect(1), 0);
  EXPECT_DOUBLE_EQ(Offline().Pending(), 0);
  // Back within a minute: the absence already paid is not paid again.
  EXPECT_DOUBLE_EQ(Away(50), 0);
}

TEST_F(OfflineEarningTest, AnOfferNotCollectedBeforeTheGameEndedIsOfferedAgainAndOnlyOnce) {
  Away(7200);
  RestartOnTheSameSave();
  // The restart comes a moment later: the stored offer stands, nothing is added.
  EXPECT_DOUBLE_EQ(Offline().Pending(), 7200 * 11);
  EXPECT_DOUBLE_EQ(Offline().Check(), 7200 * 11);
  Offline().Collect(1);
  RestartOnTheSameSave();
  EXPECT_DOUBLE_EQ(Offline().Check(), 0);
}

TEST_F(OfflineEarningTest, ANewAbsenceAddsToAnOfferStillOwed) {
  Away(3600);
  // No Save comes before this absence, so it is measured from the stamp that the last Check wrote.
  // 1800 s is just enough to qualify, and the total is 5400 x 11 = 59400.
  clock->Advance(1800);
  RestartOnTheSameSave();
  EXPECT_DOUBLE_EQ(Offline().Check(), (3600 + 1800) * 11);
}

TEST_F(OfflineEarningTest, AnUnreadableStoredValueCostsOnlyItself) {
  // An unreadable stamp counts as having none, so no absence can be measured, and an unreadable
  // amount counts as nothing owed. Neither stops the session from starting.
  prefs->SetString(OfflineEarning::KeyOfflineEarning, "not a time");
  prefs->SetString(OfflineEarning::KeyOfflineEarningOwed, "lots");
  RestartOnTheSameSave();
  EXPECT_DOUBLE_EQ(Offline().Pending(), 0);
  EXPECT_DOUBLE_EQ(Offline().Check(), 0);
}

}  // namespace
