/*
 * Follows the artifact catalogue from its locked start through purchases, saving and restart to
 * the dev command and the state dump. An artifact's level reaches the rest of the game through
 * static modifiers in Formula, so the tests change a level and read the modifier, or a price or
 * production that depends on it. Those statics outlive a session, which is why the tests that
 * restart clear them first. Expected numbers are written out by hand rather than computed with the
 * code under test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ArtifactTestWorld.h"
#include "artifacts/ArtifactUpgrader.h"
#include "core/SectionSettings.h"
#include "economy/Formula.h"
#include "economy/TreeManager.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/resources/Resources.h"

namespace {

class ArtifactManagerTest : public ArtifactTestWorld {};

TEST_F(ArtifactManagerTest, TheFourArtifactsStartLockedWithTheirUnlockPrices) {
  // The columns are the prices at levels 0, 1 and 9, each rounded to a whole number: for the first
  // row 2 x 1 = 2, 2 x 2^1.5 = 5.66 gives 6, and 2 x 10^1.5 = 63.2 gives 63. The last column is
  // the highest level.
  struct Row {
    std::string name;
    double unlock, level1, level9, maxLevel;
  } rows[] = {{"Golden Acorn", 2, 6, 63, 100},   // 2 x (n + 1)^1.5
              {"Lucky Horn", 3, 8, 95, 50},      // 3 x (n + 1)^1.5
              {"Tinker's Cog", 5, 15, 199, 50},  // 5 x (n + 1)^1.6
              {"Elder Seed", 5, 15, 199, 50}};
  ASSERT_EQ(Artifacts().Artifacts().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].name);
    AbstractArtifact& artifact = Artifact(i);
    EXPECT_EQ(artifact.Name, rows[i].name);
    EXPECT_FALSE(artifact.Unlocked());
    EXPECT_EQ(artifact.CurrentLevel(), 0);
    EXPECT_DOUBLE_EQ(artifact.GetCurrentValue(), 0);
    // Without an argument GetCost uses the current level, which is 0 while locked, so the unlock
    // price is simply the first step of the same curve.
    EXPECT_DOUBLE_EQ(artifact.upgrader.GetCost(), rows[i].unlock);
    EXPECT_DOUBLE_EQ(artifact.upgrader.GetCost(1), rows[i].level1);
    EXPECT_DOUBLE_EQ(artifact.upgrader.GetCost(9), rows[i].level9);
    EXPECT_EQ(artifact.upgrader.maxLevel, rows[i].maxLevel);
  }
  // Nothing is in force while all are locked.
  EXPECT_DOUBLE_EQ(Formula::TreeOxigenProduction(), 1.0);
  EXPECT_DOUBLE_EQ(Formula::ReducedBoosterUpgradeCost(), 1.0);
}

// Exact halves are what matters here: 2.5 becomes 2 and 3.5 becomes 4, while 1.5 x 5 = 7.5 becomes
// 8 and 0.5 x 5 = 2.5 becomes 2. Rounding halves up would give 3 for both 2.5s. An exponent of 0
// makes the power 1 at any level, which leaves x alone to be rounded.
TEST_F(ArtifactManagerTest, PricesRoundHalvesToTheEvenNeighbour) {
  struct Case {
    double x, y;
    int n;
    double price;
  } cases[] = {{2.5, 0, 0, 2}, {3.5, 0, 7, 4}, {1, 2, 3, 16}, {1.5, 1, 4, 8}, {0.5, 1, 4, 2}, {10, 0.5, 3, 20}};
  for (const Case& c : cases) {
    ArtifactUpgrader upgrader;
    upgrader.x = c.x;
    upgrader.y = c.y;
    EXPECT_DOUBLE_EQ(upgrader.GetCost(c.n), c.price) << c.x << " x " << c.n + 1 << "^" << c.y;
  }
}

TEST_F(ArtifactManagerTest, ValuesAndDescriptionsFollowTheLevel) {
  // The values grow evenly: 5 a level for the gold bonus, 10 for the critical one and 2 for each
  // discount. The 230% in the critical text is the bonus of 30 on top of 200. Texts are compared
  // exactly, including the space inside the colour tag.
  struct Row {
    int index, level;
    double value;
    std::string description;
  } rows[] = {
      {AllGold, 1, 5, "Product earnings increase <color=#31BE63>5% </color>"},
      {AllGold, 100, 500, "Product earnings increase <color=#31BE63>500% </color>"},
      {Critical, 3, 30, "+ <color=#31BE63>30% </color> income critical value (<color=#31BE63>230%</color>)"},
      {ReduceBooster, 10, 20, "- <color=#31BE63>20% </color> booster upgrade cost"},
      {ReduceTree, 7, 14, "- <color=#31BE63>14% </color> tree upgrade cost"},
  };
  for (const Row& row : rows) {
    AbstractArtifact& artifact = Artifact(row.index);
    // The level is set straight on the upgrader, so no relics are needed to reach it.
    artifact.upgrader.CurrentLevel(row.level);
    EXPECT_DOUBLE_EQ(artifact.GetCurrentValue(), row.value) << artifact.Name;
    EXPECT_EQ(artifact.Description(), row.description);
  }
}

TEST_F(ArtifactManagerTest, UnlockingPaysTheUnlockPriceInRelicsAndWritesTheModifier) {
  GiveRelics(10);
  // Taken before the purchase, to show that paying in relics leaves the coins alone.
  const double coins = Coins();
  // Upgrade returns the price it took: 2 of the 10 relics, which leaves 8.
  EXPECT_DOUBLE_EQ(Artifact(AllGold).Upgrade(), 2);
  EXPECT_TRUE(Artifact(AllGold).Unlocked());
  EXPECT_DOUBLE_EQ(controller->GetRelics(), 8);
  EXPECT_DOUBLE_EQ(Coins(), coins);
  // Every production is 5 percent larger.
  EXPECT_DOUBLE_EQ(Formula::AllGoldBonusArtifactValue, 5);
  EXPECT_DOUBLE_EQ(Formula::TreeOxigenProduction(), 1.05);
  // The next price is already that of level 1.
  EXPECT_DOUBLE_EQ(Artifact(AllGold).upgrader.GetCost(), 6);
}

TEST_F(ArtifactManagerTest, TheNextProductionOfATreeIsLargerByTheBonus) {
  session->CreateTreeCatalogue();
  Tree& tree = *session->Trees()->Trees()[2];
  // Taken before the purchase with the same argument of 5 as afterwards, so only the bonus can
  // differ. Three levels at 5 percent each make the factor 1.15.
  const double before = tree.GetCurrentEffectiveDps(5) * Formula::TreeOxigenProduction();
  Buy(AllGold, 3);
  EXPECT_DOUBLE_EQ(tree.GetCurrentEffectiveDps(5) * Formula::TreeOxigenProduction(), before * 1.15);
}

TEST_F(ArtifactManagerTest, ADiscountAtLevelTenTakesTwentyPercentOffTheNextBoosterPrice) {
  Booster(PowerUpType::GoldRain).upgrader->CurrentLevel(2);
  ASSERT_DOUBLE_EQ(Booster(PowerUpType::GoldRain).upgrader->GetCost(), 2378);
  // Starts at a value no balance has, so the last check fails if the event never comes.
  double announced = -1;
  session->Events().AddListener(EventName::On_Coin_Changed, Callback<double>(this, [&](double c) { announced = c; }));
  Buy(ReduceBooster, 10);
  // Ten levels at 2 percent take a fifth off: 2378 x 0.8 = 1902.4. The discounted price is not
  // rounded again.
  EXPECT_DOUBLE_EQ(Booster(PowerUpType::GoldRain).upgrader->GetCost(), 1902.4);
  // The price labels hear the coin balance again.
  EXPECT_DOUBLE_EQ(announced, Coins());
}

TEST_F(ArtifactManagerTest, TheTreeDiscountLowersTheNextTreePriceExactly) {
  session->CreateTreeCatalogue();
  Tree& tree = *session->Trees()->Trees()[0];
  // The base cost leaves the discount out. Four levels at 2 percent then give a factor of 0.92,
  // with no rounding after it.
  const double base = tree.upgrader.GetBaseCost(tree.upgrader.CurrentLevel());
  Buy(ReduceTree, 4);
  EXPECT_DOUBLE_EQ(tree.upgrader.GetCost(), base * 0.92);
}

TEST_F(ArtifactManagerTest, APurchaseIsCommittedWithTheRelicsThatPaidIt) {
  GiveRelics(20);
  // Only an increase is asked for, since the number of flushes a purchase takes is not part of the
  // rule.
  const int flushes = prefs->FlushCount();
  Artifact(Critical).Upgrade();
  EXPECT_GT(prefs->FlushCount(), flushes);
  // Read back from the settings and not from the controller: 20 relics less the unlock price of 3.
  EXPECT_DOUBLE_EQ(SectionSettings::GetRelics(), 17);
  EXPECT_NE(prefs->GetString(SectionSettings::KEY_ArtifactData).find(Artifact(Critical).id), std::string::npos);
}

TEST_F(ArtifactManagerTest, ARestartKeepsTheLevelsAndPutsTheirEffectsInForceAtOnce) {
  Buy(Critical, 3);
  Buy(ReduceTree, 2);
  // Clears the modifiers that the purchases left in the statics; otherwise the checks below would
  // pass even if the restart applied nothing.
  Formula::ResetStatics();
  RestartWithArtifacts();
  EXPECT_EQ(Artifact(Critical).CurrentLevel(), 3);
  EXPECT_EQ(Artifact(ReduceTree).CurrentLevel(), 2);
  EXPECT_FALSE(Artifact(AllGold).Unlocked());
  // Before the first tap: the critical multiplier is 230 percent.
  EXPECT_DOUBLE_EQ(Formula::ArtifactCriticalDamageChanceValue, 30);
  // The bonus is added to the base of 200 before the division by a hundred: (200 + 30) / 100 =
  // 2.3.
  EXPECT_DOUBLE_EQ(Formula::CriricalDamageChance(0, 5, false, 200).value, 2.3);
  EXPECT_DOUBLE_EQ(Formula::ReducedTreeUpgradeCostValue, 4);
  EXPECT_EQ(Artifact(Critical).Description(),
            "+ <color=#31BE63>30% </color> income critical value (<color=#31BE63>230%</color>)");
}

TEST_F(ArtifactManagerTest, AShortBalanceOrTheMaximumLevelBuysNothing) {
  // One relic short of the unlock price of 2.
  GiveRelics(1);
  EXPECT_FALSE(Artifact(AllGold).CanUpgrade(controller->GetRelics(), 1));
  AbstractArtifact& cog = Artifact(ReduceBooster);
  cog.upgrader.CurrentLevel(cog.upgrader.maxLevel);
  // At the maximum the price is 0, which any balance covers, so CanUpgrade has to refuse because
  // of the level. The huge balance in the next check rules out a lack of relics as the cause.
  EXPECT_DOUBLE_EQ(cog.upgrader.GetCost(), 0);
  EXPECT_FALSE(cog.CanUpgrade(1e12, 1));
  EXPECT_DOUBLE_EQ(cog.Upgrade(), 0);
  EXPECT_EQ(cog.CurrentLevel(), cog.upgrader.maxLevel);
  EXPECT_DOUBLE_EQ(controller->GetRelics(), 1);
}

TEST_F(ArtifactManagerTest, TheDiscountArtifactsStopAtAFullDiscountAndTheIdsAreUnique) {
  // The ids are the keys of the saved records, so two artifacts with the same id would share one
  // record. A set drops duplicates, which would make it smaller than the list.
  std::set<std::string> ids;
  for (AbstractArtifact* artifact : Artifacts().Artifacts()) ids.insert(artifact->id);
  EXPECT_EQ(ids.size(), Artifacts().Artifacts().size());
  for (int index : {ReduceBooster, ReduceTree}) {
    AbstractArtifact& artifact = Artifact(index);
    // Fifty levels at 2 percent make exactly 100; a higher maxLevel or a larger step fails here.
    EXPECT_DOUBLE_EQ(artifact.GetValue(artifact.upgrader.maxLevel), 100) << artifact.Name;
  }
}

TEST_F(ArtifactManagerTest, ASavedLevelAboveTheMaximumIsClampedAndAForeignRecordLeavesItsArtifactLocked) {
  // Both artifacts are bought first so that they have records to alter.
  Buy(AllGold, 1);
  Buy(Critical, 1);
  // The gold bonus's record claims level 500; the horn's record is of another class.
  auto& records = Artifacts().Storage().Data();
  auto gold = AbstractPersistentData::Cast<AbstractArtifact::PersistentData>(records[Artifact(AllGold).id]);
  AbstractPersistentData::Cast<Upgrader::PersistentData>(gold->upgradeData)->currentLevel = 500;
  // This is the upgrader's part of a record where a whole artifact record belongs, so it has the
  // wrong type for the artifact that loads it.
  records[Artifact(Critical).id] = std::make_shared<Upgrader::PersistentData>();
  Artifacts().Storage().Save();
  Formula::ResetStatics();
  RestartWithArtifacts();
  EXPECT_EQ(Artifact(AllGold).CurrentLevel(), 100);
  // The 500 is the clamped level's value, 100 x 5, and not the saved level; unclamped, level 500
  // would give 2500.
  EXPECT_DOUBLE_EQ(Formula::AllGoldBonusArtifactValue, 500);
  // The unusable record counts as no purchase: the artifact is locked again and adds no bonus,
  // while the other one still loads.
  EXPECT_FALSE(Artifact(Critical).Unlocked());
  EXPECT_DOUBLE_EQ(Formula::ArtifactCriticalDamageChanceValue, 0);
}

TEST_F(ArtifactManagerTest, TheAssetRefusesEntriesWithoutAnIdOrOfAnUnknownKind) {
  // Only the first entry is whole. Among the others are an unknown type, a maxLevel of 0 and a
  // bare number; a bad entry is dropped on its own, without an exception and without losing the
  // good one.
  auto resource = ArtifactResource::FromJson(nlohmann::json::parse(R"({"artifacts": [
      {"type": "AllGoldBonusArtifact", "id": "a", "x": 2, "y": 1, "maxLevel": 10},
      {"type": "AllGoldBonusArtifact", "id": ""},
      {"type": "Teapot", "id": "b"},
      {"type": "ReducedTreeUpgradeCostArtifact", "id": "c", "maxLevel": 0},
      7]})"));
  ASSERT_EQ(resource->artifacts.size(), 1u);
  EXPECT_EQ(resource->artifacts[0]->id, "a");
  EXPECT_EQ(resource->artifacts[0]->upgrader.maxLevel, 10);
}

TEST_F(ArtifactManagerTest, ASecondCatalogueIsRefusedAndTheFirstStays) {
  // The test world has already made a catalogue, so the call below is the second one. Pointers are
  // compared to show that the very same manager stays, both in the session and as the instance.
  ArtifactManager* first = session->Artifacts();
  session->CreateArtifactCatalogue();
  EXPECT_EQ(session->Artifacts(), first);
  EXPECT_EQ(ArtifactManager::Instance(), first);
}

TEST_F(ArtifactManagerTest, TheDevCommandSetsALevelWithItsEffectAndTheDumpShowsIt) {
  // The arguments are the artifact's index and the level to set. Index 1 is the critical bonus, so
  // level 3 gives 30, and level 0 takes the effect away again.
  EXPECT_EQ(ScriptCommands::Find("dev artifact")({"1", "3"}), "");
  EXPECT_DOUBLE_EQ(Formula::ArtifactCriticalDamageChanceValue, 30);
  EXPECT_EQ(ScriptCommands::Find("dev artifact")({"1", "0"}), "");
  EXPECT_DOUBLE_EQ(Formula::ArtifactCriticalDamageChanceValue, 0);
  // These are refused: index 4 lies past the four artifacts, 51 is above the third one's maximum
  // of 50, and the last call has neither a numeric index nor a level.
  EXPECT_NE(ScriptCommands::Find("dev artifact")({"4", "1"}), "");
  EXPECT_NE(ScriptCommands::Find("dev artifact")({"2", "51"}), "");
  EXPECT_NE(ScriptCommands::Find("dev artifact")({"x"}), "");
  ScriptCommands::Find("dev artifact")({"2", "10"});
  const nlohmann::json dump = StateDump::Build();
  // The dump lists the artifacts in catalogue order, so entry 2 is the one just set to level 10,
  // worth 10 x 2 = 20.
  const nlohmann::json& cog = dump["artifacts"][2];
  EXPECT_EQ(cog["id"], Artifact(ReduceBooster).id);
  EXPECT_EQ(cog["name"], "Tinker's Cog");
  EXPECT_EQ(cog["level"], 10);
  EXPECT_EQ(cog["value"], 20.0);
  EXPECT_EQ(cog["cost"], Artifact(ReduceBooster).upgrader.GetCost());
}

}  // namespace
