// Stored numbers out of what a game can reach load as the nearest safe value, each with a log
// line, and the rest of the game loads around them.
#include <gtest/gtest.h>

#include <limits>

#include "../core/LogCapture.h"
#include "board/BoardData.h"
#include "core/SectionSettings.h"
#include "economy/EconomyTestWorld.h"
#include "economy/LevelData.h"

namespace {

// Each test writes raw values into prefs, calls Restart() so that the loading code reads them, and
// then checks the live objects rather than what is stored.
class StoredRangesTest : public EconomyTestWorld {
 protected:
  // The base set-up has to run first because session is used right after it. The catalogue must
  // exist before a test calls Oak(), which takes the first tree without checking that there is
  // one.
  void SetUp() override {
    EconomyTestWorld::SetUp();
    session->CreateTreeCatalogue();
  }
  // The tree is looked up on every call, so after Restart() a test sees the one the manager holds
  // now.
  Tree& Oak() { return *TreeManager::Instance()->Trees()[0]; }
  // A tree document holding the oak at `level` and generation `seed`.
  void StoreOak(const std::string& level, const std::string& seed) {
    // Level and seed go in as bare text without quotes, so they are read as JSON numbers and a
    // case can hold any number it likes.
    prefs->SetString(SectionSettings::KEY_TreeData,
                     R"({")" + Oak().idString + R"(":{"$type":"Tree+PersistentData","plantting":false,)" +
                         R"("upgraderData":{"$type":"TreeUpgrader+TreePersistentData","currentLevel":)" + level +
                         R"(,"seed":)" + seed + "}}}");
  }
};

TEST_F(StoredRangesTest, TheLevelIndexAndOxygenStayWithinTheLevels) {
  struct Case {
    int32_t index;
    // Oxygen is stored as a text, which is how a value like "NaN" can get in.
    const char* oxygen;
    int expectedIndex;
    double expectedOxygen;
    bool logs;
  };
  // An index of 0 or -7 rises to 1 and 2000000000 drops to 3000, while oxygen of -5 or NaN becomes
  // 0. Only the first case is in range, and it must load without a log line.
  const Case cases[] = {
      {4, "10", 4, 10, false},          {0, "0", 1, 0, true},  {-7, "0", 1, 0, true},
      {2000000000, "0", 3000, 0, true}, {3, "-5", 3, 0, true}, {3, "NaN", 3, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    prefs->SetInt(LevelData::CurrentLevelIndexKey, c.index);
    prefs->SetString(LevelData::CurrentLevelOxigenKey, c.oxygen);
    // The capture starts before the restart to catch what loading logs, and a new one for each
    // case keeps earlier lines out.
    LogCapture log;
    Restart();
    EXPECT_EQ(session->Level().CurrentLevel().Index(), c.expectedIndex);
    EXPECT_EQ(session->Level().CurrentLevel().CurrentOxigen(), c.expectedOxygen);
    EXPECT_EQ(log.Contains("Level: stored"), c.logs);
  }
}

TEST_F(StoredRangesTest, TheFloorCountStaysBetweenTheFirstRunAndWhatTheLevelAllows) {
  struct Case {
    int32_t stored;
    int32_t level;
    int expected;
  };
  // The lower bound is 5 whatever is stored below it. The upper one moves with the level:
  // 1000000000 floors become 7 at level 1 but 12 at level 100, and 40 is kept as it is at level
  // 3000.
  const Case cases[] = {
      {6, 1, 6}, {-1, 1, 5}, {0, 1, 5}, {1000000000, 1, 7}, {1000000000, 100, 12}, {40, 3000, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    prefs->SetInt(BoardData::Board_Init_Key, 1);
    prefs->SetInt(BoardData::Current_Board_Count_Key, c.stored);
    // The level has to be stored along with the count, since it decides how many floors are
    // allowed.
    prefs->SetInt(LevelData::CurrentLevelIndexKey, c.level);
    Restart();
    EXPECT_EQ(session->Board().BoardItems().size(), static_cast<size_t>(c.expected));
  }
}

TEST_F(StoredRangesTest, ATreeLevelAndGenerationStayWhereTheFormulasHold) {
  // Both limits are copied as plain numbers before the first restart, so the table below does not
  // depend on a tree that is loaded later.
  const int maxLevel = Oak().upgrader.maxLevel;
  const int maxSeed = Oak().MaxSeed();
  // The next generation's shifted levels still fit an int.
  EXPECT_LE(static_cast<int64_t>(maxLevel) + static_cast<int64_t>(maxSeed + 1) * Oak().upgrader.LevelsPerGeneration(),
            std::numeric_limits<int32_t>::max());
  struct Case {
    std::string level;
    std::string seed;
    int expectedLevel;
    int expectedSeed;
  };
  // Level and seed are bounded separately: with "5" and "2147483647" the level stays 5 and only
  // the seed drops to maxSeed. Negative values of either become 0.
  const Case cases[] = {
      {"12", "3", 12, 3},          {"999999", "0", maxLevel, 0},
      {"-4", "0", 0, 0},           {"5", "2147483647", 5, maxSeed},
      {"5", "715828", 5, maxSeed}, {"5", "-3", 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level + " " + c.seed);
    StoreOak(c.level, c.seed);
    Restart();
    EXPECT_EQ(Oak().CurrentLevel(), c.expectedLevel);
    EXPECT_EQ(Oak().Seed(), c.expectedSeed);
    // Every formula on the type computes without overflow (UBSan would stop here).
    EXPECT_GE(Oak().upgrader.GetCost(), 0);
    (void)Oak().CalculateDps(Oak().CurrentLevel());
    (void)Oak().GetCurrentEffectiveDps(Oak().CurrentLevel(), Oak().Seed() + 1);
  }
}

TEST_F(StoredRangesTest, ABadMemberOfTheTreeDocumentCostsOnlyItsTree) {
  // This reference serves only to get the id for the document; the tree is fetched again after the
  // restart.
  Tree& pine = *TreeManager::Instance()->Trees()[2];
  prefs->SetString(SectionSettings::KEY_TreeData,
                   R"({")" + Oak().idString + R"(":{"$type":"Tree+PersistentData","plantting":"x",)" +
                       R"("upgraderData":{"$type":"TreeUpgrader+TreePersistentData","currentLevel":1.5,"seed":1}},)" +
                       R"(")" + pine.idString + R"(":{"$type":"Tree+PersistentData","plantting":true,)" +
                       R"("upgraderData":{"$type":"TreeUpgrader+TreePersistentData","currentLevel":40,"seed":0}}})");
  Restart();
  // The seed stands beside the unusable level 1.5 in the same entry and still loads, so one bad
  // member does not discard the good ones around it.
  EXPECT_EQ(Oak().Seed(), 1);
  // The text "x" is not taken as true, so the tree stays unplanted.
  EXPECT_FALSE(Oak().plantting);
  Tree& reloadedPine = *TreeManager::Instance()->Trees()[2];
  // The pine's entry is sound and must arrive whole, with level 40 and planted, despite the
  // damaged entry in the same document.
  EXPECT_EQ(reloadedPine.CurrentLevel(), 40);
  EXPECT_TRUE(reloadedPine.plantting);
}

}  // namespace
