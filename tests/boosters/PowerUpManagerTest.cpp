/*
 * Checks the booster rules without a screen: prices, periods, recharges, descriptions, saving and
 * the developer command. Firing a booster starts an active period and a recharge side by side, and
 * both follow a manual clock that is moved by hand. A pass of the session's ticker then ends what
 * has run out and switches the effect off. Effects are read from static flags and factors, levels
 * and countdowns from the boosters, and restarts build a new session on the same store.
 */
#include <gtest/gtest.h>

#include <string>

#include "BoosterTestWorld.h"
#include "boosters/ScareCrowPowerUp.h"
#include "core/SectionSettings.h"
#include "economy/Formula.h"

namespace {

class PowerUpManagerTest : public BoosterTestWorld {};

// Expected figures for one booster; index is its place in the catalogue.
struct BoosterRow {
  int index;
  std::string name;
  int activeSeconds;    // at level 1
  int rechargeSeconds;  // from firing, at level 1
  double priceLevel1, priceLevel2;
};

TEST_F(PowerUpManagerTest, ValuesPeriodsRechargesAndPricesAtLevelsOneAndTwo) {
  // The recharge counts from firing and so includes the active period. The scarecrow has neither,
  // as it works while the player is away.
  const BoosterRow rows[] = {{0, "Gold Rain", 5, 305, 500, 2378},
                             {1, "Ghost Farmer", 10, 250, 750, 4392},
                             {2, "Critical Boost", 10, 250, 900, 4281},
                             {3, "Scarecrow", 0, 0, 1000, 4757}};
  ASSERT_EQ(Boosters().Powerups().size(), 4u);
  for (const BoosterRow& row : rows) {
    SCOPED_TRACE(row.name);
    AbstractPowerup& booster = Booster(row.index);
    EXPECT_EQ(booster.name, row.name);
    EXPECT_EQ(booster.CurrentLevel(), 1);
    EXPECT_EQ(booster.ActivedTime(), row.activeSeconds);
    EXPECT_DOUBLE_EQ(booster.upgrader->GetCost(), row.priceLevel1);
    // Firing takes both calls. The clock stands still in this test, so each countdown must still
    // show its full length.
    booster.Activate(false);
    booster.StartWaiting();
    EXPECT_DOUBLE_EQ(AbstractPowerup::SecondsLeft(booster.activedTimer.get()), row.activeSeconds);
    EXPECT_DOUBLE_EQ(AbstractPowerup::SecondsLeft(booster.timer.get()), row.rechargeSeconds);
    // Upgrade returns the price paid, which is the level 1 price; the cost read afterwards is
    // already that of level 2.
    EXPECT_DOUBLE_EQ(booster.Upgrade(), row.priceLevel1);
    EXPECT_DOUBLE_EQ(booster.upgrader->GetCost(), row.priceLevel2);
  }
  // Each booster was bought once, so 3150 coins are gone in all.
  EXPECT_DOUBLE_EQ(Coins(), StartCoins - 500 - 750 - 900 - 1000);
}

TEST_F(PowerUpManagerTest, TheBoosterDiscountAppliesAfterTheRounding) {
  Booster(PowerUpType::GoldRain).upgrader->CurrentLevel(2);
  // A reduction of 10 percent on the rounded 2378 gives 2140.2. The fraction shows that the result
  // is not rounded again.
  Formula::ReducedBoosterUpgradeCostValue = 10;
  EXPECT_DOUBLE_EQ(Booster(PowerUpType::GoldRain).upgrader->GetCost(), 2378 * 0.9);
}

TEST_F(PowerUpManagerTest, DescriptionsShowTheCurrentValue) {
  EXPECT_EQ(Booster(0).Description(), "<color=#31BE63>10</color> tap/secs in <color=#31BE63>5</color> secs");
  EXPECT_EQ(Booster(1).Description(), "<color=#31BE63>X3</color> income in <color=#31BE63>10</color> secs");
  EXPECT_EQ(Booster(2).Description(), "+ <color=#31BE63>20%</color> critical chance in <color=#31BE63>10</color> secs");
  // The board is empty here, so the scarecrow has no production to take a share of.
  EXPECT_EQ(Booster(3).Description(), "<color=#31BE63>0</color> nutries per secs while are away");
}

TEST_F(PowerUpManagerTest, TheScarecrowEarnsItsShareOfTheBaseProductionRoundedUp) {
  // The values fit a share of 8 percent at level 1 and 3 points more per level, rounded up. At
  // level 5 that is 20 percent, so 100 gives 20; at level 3 it is 14 percent, so 7 gives 0.98 and
  // counts as 1. Zero stays zero.
  struct Case {
    double totalDps;
    int level;
    double value;
  } cases[] = {{0, 1, 0}, {1, 1, 1}, {100, 1, 8}, {100, 5, 20}, {1000, 2, 110}, {7, 3, 1}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ScareCrowPowerUp::ValueFor(c.totalDps, c.level), c.value) << c.totalDps << " at " << c.level;
  // An empty board.
  EXPECT_DOUBLE_EQ(Boosters().ScareCrowValue(), 0);
}

TEST_F(PowerUpManagerTest, FiringSwitchesTheEffectForItsPeriodThenTheRechargeRunsOn) {
  int activations = 0, deactivations = 0;
  session->Events().AddListener(EventName::Booster_Activate, Callback<>(this, [&] { ++activations; }));
  session->Events().AddListener(EventName::Booster_Deactivate, Callback<>(this, [&] { ++deactivations; }));
  Fire(PowerUpType::GhostFarmer);
  EXPECT_TRUE(SectionSettings::ghostFarmerActivate);
  EXPECT_DOUBLE_EQ(Formula::BoosterProduction, 3.0);
  EXPECT_EQ(activations, 1);
  Fire(PowerUpType::CriticalBoost);
  EXPECT_TRUE(SectionSettings::criticalBoostActivate);
  EXPECT_EQ(Formula::CriricalDamageChance(25, 10, SectionSettings::criticalBoostActivate, 200).isCritical, true);

  // 9.5 s is just inside the 10 s period, and the next pass makes it 10.5, just outside.
  Pass(9.5);
  EXPECT_TRUE(Booster(PowerUpType::GhostFarmer).IsActive());
  Pass(1);
  EXPECT_FALSE(SectionSettings::ghostFarmerActivate);
  EXPECT_FALSE(SectionSettings::criticalBoostActivate);
  EXPECT_DOUBLE_EQ(Formula::BoosterProduction, 1.0);
  // Both periods end in the same pass, yet each booster sends its own event.
  EXPECT_EQ(deactivations, 2);
  EXPECT_TRUE(Booster(PowerUpType::GhostFarmer).IsRecharging());
  EXPECT_TRUE(Boosters().AllPowerupRemaining() == false);  // gold rain is ready

  // 10.5 + 240 = 250.5 s since firing, just past the 250 s recharge.
  Pass(240);
  EXPECT_FALSE(Booster(PowerUpType::GhostFarmer).IsRecharging());
}

TEST_F(PowerUpManagerTest, AllRemainingOnlyWhileEveryTimedBoosterRecharges) {
  Fire(PowerUpType::GoldRain);
  Fire(PowerUpType::GhostFarmer);
  EXPECT_FALSE(Boosters().AllPowerupRemaining());
  Fire(PowerUpType::CriticalBoost);
  // The scarecrow was never fired, so it does not take part in this answer.
  EXPECT_TRUE(Boosters().AllPowerupRemaining());
  // Ghost farmer and critical boost are ready 250 s after firing, gold rain 305 s.
  Pass(251);
  EXPECT_FALSE(Boosters().AllPowerupRemaining());
}

TEST_F(PowerUpManagerTest, AReloadMakesEveryBoosterReadyWhileActivePeriodsRunOn) {
  Fire(PowerUpType::GoldRain);
  Fire(PowerUpType::GhostFarmer);
  Pass(3);
  // Ends the recharges alone; after 3 s gold rain is still inside its 5 s period.
  Boosters().ResetWatchingTimer();
  EXPECT_FALSE(Booster(PowerUpType::GoldRain).IsRecharging());
  EXPECT_FALSE(Booster(PowerUpType::GhostFarmer).IsRecharging());
  EXPECT_TRUE(Booster(PowerUpType::GoldRain).IsActive());
  // Firing again while the period runs starts it afresh at full length.
  Fire(PowerUpType::GhostFarmer);
  // Ghost farmer had 7 s left, and firing again neither keeps that rest nor adds to it.
  EXPECT_DOUBLE_EQ(AbstractPowerup::SecondsLeft(Booster(PowerUpType::GhostFarmer).activedTimer.get()), 10);
  // Gold rain reaches 5.5 s and ends, while the restarted ghost farmer has 7.5 s to go.
  Pass(2.5);
  EXPECT_FALSE(SectionSettings::goldRainActivate);
  EXPECT_TRUE(SectionSettings::ghostFarmerActivate);
}

TEST_F(PowerUpManagerTest, LevelsAndCountdownsComeBackAfterARestart) {
  // Upgraded before firing, so the countdowns start with the lengths of level 2.
  Booster(PowerUpType::GoldRain).Upgrade();
  Fire(PowerUpType::GoldRain);     // 6 s active, 306 s recharge
  Fire(PowerUpType::GhostFarmer);  // 10 s active
  // Saved with 306 s to go, before the 4 s pass. The 302 s found after the restart show that a
  // countdown goes on by the clock.
  Boosters().Save();
  Pass(4);
  RestartWithBoosters();
  EXPECT_EQ(Booster(PowerUpType::GoldRain).CurrentLevel(), 2);
  EXPECT_DOUBLE_EQ(AbstractPowerup::SecondsLeft(Booster(PowerUpType::GoldRain).timer.get()), 302);
  EXPECT_TRUE(Booster(PowerUpType::GoldRain).IsActive());
  // The effect comes back when the screen's activation bars start, not by loading.
  EXPECT_FALSE(SectionSettings::goldRainActivate);

  // Away for a minute: both periods ended meanwhile; the first frame ends them, recharging.
  clock->Advance(60);
  RestartWithBoosters();
  // Loading alone does not end a period that ran out meanwhile; this pass does. Gold rain is then
  // 64 s into its 306 s recharge.
  session->Ticker().Update();
  EXPECT_FALSE(Booster(PowerUpType::GoldRain).IsActive());
  EXPECT_FALSE(Booster(PowerUpType::GhostFarmer).IsActive());
  EXPECT_TRUE(Booster(PowerUpType::GoldRain).IsRecharging());
  EXPECT_DOUBLE_EQ(Formula::BoosterProduction, 1.0);
}

TEST_F(PowerUpManagerTest, ABoughtLevelIsStoredWithTheCoinsThatPaidIt) {
  Booster(PowerUpType::CriticalBoost).Upgrade();
  // No save point: the game is killed right after the purchase.
  RestartWithBoosters();
  EXPECT_EQ(Booster(PowerUpType::CriticalBoost).CurrentLevel(), 2);
  // Level and payment must both survive: a stored level without the spent 900 coins would be a
  // free upgrade, and the reverse a lost purchase.
  EXPECT_DOUBLE_EQ(SectionSettings::GetCoin(), StartCoins - 900);
}

TEST_F(PowerUpManagerTest, ABoosterAtItsMaximumLevelBuysNothing) {
  AbstractPowerup& critical = Booster(PowerUpType::CriticalBoost);
  critical.upgrader->CurrentLevel(critical.upgrader->maxLevel);
  EXPECT_FALSE(critical.CanUpgrade(StartCoins, 1));
  // A return of 0 means nothing was bought, so level and balance stay as they were.
  EXPECT_DOUBLE_EQ(critical.Upgrade(), 0);
  EXPECT_EQ(critical.CurrentLevel(), critical.upgrader->maxLevel);
  EXPECT_DOUBLE_EQ(controller->GetCoin(), StartCoins);
}

TEST_F(PowerUpManagerTest, DevBoosterSetsALevelAndTheDumpShowsTheBoosters) {
  auto command = ScriptCommands::Find("dev booster");
  ASSERT_TRUE(command);
  EXPECT_EQ(command({"0", "4"}), "");
  // Four boosters have the indexes 0 to 3, so 4 names none; the next calls try a level above the
  // maximum and an argument that is no number.
  EXPECT_NE(command({"4", "1"}), "");
  EXPECT_NE(command({"0", "3001"}), "");
  EXPECT_NE(command({"x"}), "");
  Fire(PowerUpType::GoldRain);
  Pass(1);
  const nlohmann::json dump = StateDump::Build()["boosters"];
  ASSERT_EQ(dump.size(), 4u);
  EXPECT_EQ(dump[0]["level"], 4);
  // Gold rain lasts 5 s at level 1 and gains one per level, which makes 8 at level 4.
  EXPECT_EQ(dump[0]["value"], 8.0);
  EXPECT_EQ(dump[0]["active"], true);
  EXPECT_EQ(dump[0]["recharging"], true);
  // The time left is that of the recharge: 300 + 8 = 308 s from firing, less the one second
  // passed.
  EXPECT_DOUBLE_EQ(dump[0]["timeLeft"].get<double>(), 307);
  EXPECT_EQ(dump[1]["recharging"], false);
  EXPECT_EQ(dump[1]["timeLeft"], 0.0);
}

TEST_F(PowerUpManagerTest, ABadRecordCostsOnlyItsBooster) {
  Booster(PowerUpType::GhostFarmer).Upgrade();
  Boosters().Save();
  // Gold rain's record replaced by one of another class.
  Boosters().Storage().Set(Booster(PowerUpType::GoldRain).id, std::make_shared<Upgrader::PersistentData>());
  // Saves the storage directly, so the restart meets the foreign record in gold rain's place.
  Boosters().Storage().Save();
  RestartWithBoosters();
  // Gold rain falls back to its starting level, and ghost farmer's record is still read.
  EXPECT_EQ(Booster(PowerUpType::GoldRain).CurrentLevel(), 1);
  EXPECT_EQ(Booster(PowerUpType::GhostFarmer).CurrentLevel(), 2);
}

}  // namespace
