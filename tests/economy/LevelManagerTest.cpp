/*
 * The oxygen meter is followed from the first run through level-ups and restarts. Oxygen fills the
 * current level up to its target. NextLevel then moves on, announces the new index and stores it
 * at once, while the oxygen itself is stored only by Save. Much of the testing concerns that gap:
 * a restart replaces the session but keeps the store, so the two values can come from different
 * moments.
 */
#include "economy/LevelManager.h"

#include <gtest/gtest.h>

#include "../core/LogCapture.h"
#include "economy/EconomyTestWorld.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "session/GameEvents.h"

namespace {

class LevelManagerTest : public EconomyTestWorld {
 protected:
  void SetUp() override {
    EconomyTestWorld::SetUp();
    ListenLevels();
  }
  void ListenLevels() {
    GameEvents::AddListener(EventName::On_Level_Changed,
                            Callback<int>(this, [this](int index) { levelEvents.push_back(index); }));
  }
  // A restart: the next access reads the two keys again.
  LevelManager& Restart() {
    EconomyTestWorld::Restart();
    // The new session brings its own events, so the listener has to be added again. A LevelManager
    // reference taken before the restart is no longer valid, and callers should use the one
    // returned here.
    ListenLevels();
    return *LevelManager::Instance();
  }
  std::vector<int> levelEvents;
};

TEST(LevelTest, MeterTargetRisesWithTheLevel) {
  struct Case {
    int index;
    double max;
  };
  // The target is 500 x index^1.75. For level 2, 2^1.75 is about 3.3636, which gives 1681.79.
  for (Case c : {Case{1, 500}, {2, 1681.792830507429}, {10, 28117.066259517454}, {100, 1581138.8300841898}}) {
    EXPECT_NEAR(Level(c.index).MaxOxigen(), c.max, 1e-9) << c.index;
  }
}

TEST_F(LevelManagerTest, FirstRunStartsAtLevelOne) {
  LevelManager& levels = *LevelManager::Instance();
  EXPECT_EQ(levels.CurrentLevel().Index(), 1);
  EXPECT_EQ(levels.CurrentLevel().CurrentOxigen(), 0);
  EXPECT_EQ(levels.CurrentLevel().MaxOxigen(), 500);
  EXPECT_EQ(levels.PercentOxigen(), 0.0f);
  EXPECT_EQ(levels.GetLevelData().LevelMax(), 3000);
}

TEST_F(LevelManagerTest, OxygenIsCappedAtTheTarget) {
  LevelManager& levels = *LevelManager::Instance();
  levels.AddOxigen(300);
  EXPECT_FALSE(levels.GetLevelData().CanUpgrade());
  EXPECT_FLOAT_EQ(levels.PercentOxigen(), 0.6f);
  // 300 + 300 would be 600, but the target is 500 and the surplus of 100 is lost, not kept for the
  // next level. CanUpgrade turns true only now that the meter is full.
  levels.AddOxigen(300);
  EXPECT_EQ(levels.CurrentLevel().CurrentOxigen(), 500);
  EXPECT_TRUE(levels.GetLevelData().CanUpgrade());
  levels.AddOxigen(1);
  EXPECT_EQ(levels.CurrentLevel().CurrentOxigen(), 500);
}

TEST_F(LevelManagerTest, NextLevelAnnouncesAndStoresTheNewIndex) {
  LevelManager& levels = *LevelManager::Instance();
  levels.AddOxigen(500);
  Level* next = levels.NextLevel();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Index(), 2);
  EXPECT_EQ(next->CurrentOxigen(), 0);
  EXPECT_NEAR(next->MaxOxigen(), 1681.79283, 1e-5) << "the bonus the popup reads";
  // The event, the analytics entry and the popup request each come exactly once. The analytics
  // name pads the index to four digits.
  EXPECT_EQ(levelEvents, std::vector<int>{2});
  EXPECT_EQ(analytics.events, std::vector<std::string>{"UNLOCK_LEVEL_0002"});
  EXPECT_EQ(popups.requests, 1);
  EXPECT_EQ(prefs->GetInt(LevelData::CurrentLevelIndexKey), 2);
  EXPECT_FALSE(prefs->HasKey(LevelData::CurrentLevelOxigenKey)) << "oxygen is written at full saves only";
}

TEST_F(LevelManagerTest, TheLastLevelStays) {
  // The index must be in the store before the first use of the manager, which is when it is read.
  prefs->SetInt(LevelData::CurrentLevelIndexKey, 3000);
  LevelManager& levels = *LevelManager::Instance();
  // At the top level the result is null, so callers must check it, and neither event nor popup
  // goes out.
  EXPECT_EQ(levels.NextLevel(), nullptr);
  EXPECT_EQ(levels.CurrentLevel().Index(), 3000);
  EXPECT_TRUE(levelEvents.empty());
  EXPECT_EQ(popups.requests, 0);
}

TEST_F(LevelManagerTest, ALevelUpWithoutAFullSaveKeepsTheLastSavedOxygen) {
  LevelManager& levels = *LevelManager::Instance();
  levels.AddOxigen(123.25);
  levels.Save();
  EXPECT_EQ(prefs->GetString(LevelData::CurrentLevelOxigenKey), "123.25");
  // 123.25 + 400 is over the target, so the meter is full and the level can rise. None of this
  // oxygen is saved.
  levels.AddOxigen(400);
  levels.NextLevel();
  levels.AddOxigen(77);
  // Killed here: the next launch is at level 2 with the oxygen of the last full save.
  LevelManager& again = Restart();
  EXPECT_EQ(again.CurrentLevel().Index(), 2);
  EXPECT_EQ(again.CurrentLevel().CurrentOxigen(), 123.25);
}

TEST_F(LevelManagerTest, StoredOxygenThatIsNotANumberStartsEmpty) {
  struct Case {
    const char* text;
    double oxygen;
    bool error;
  };
  // Empty text counts as an error, while a missing key, tested after the loop, does not. 1E+15 is
  // far above level 4's target of about 5657 and is still kept: loading does not apply the cap.
  const Case cases[] = {{"987.5", 987.5, false}, {"1E+15", 1e15, false}, {"lots", 0, true}, {"", 0, true}};
  for (const Case& c : cases) {
    prefs->SetInt(LevelData::CurrentLevelIndexKey, 4);
    prefs->SetString(LevelData::CurrentLevelOxigenKey, c.text);
    // The capture has to start before Restart, because Restart already reads the stored values and
    // the message would be missed.
    LogCapture log;
    LevelManager& levels = Restart();
    EXPECT_EQ(levels.CurrentLevel().Index(), 4) << c.text;
    EXPECT_EQ(levels.CurrentLevel().CurrentOxigen(), c.oxygen) << c.text;
    EXPECT_EQ(log.Contains("Can't get data ???"), c.error) << c.text;
  }
  // A stored index without oxygen starts that level empty, quietly.
  prefs->DeleteKey(LevelData::CurrentLevelOxigenKey);
  LogCapture log;
  EXPECT_EQ(Restart().CurrentLevel().CurrentOxigen(), 0);
  EXPECT_FALSE(log.Contains("Can't get data ???"));
}

TEST_F(LevelManagerTest, AutomationShowsAndJumpsTheLevel) {
  LevelManager::Instance()->AddOxigen(20);
  auto section = StateDump::Build().at("level");
  EXPECT_EQ(section.at("index"), 1);
  EXPECT_EQ(section.at("oxygen"), 20);
  EXPECT_EQ(section.at("max"), 500);
  auto jump = ScriptCommands::Find("dev level");
  ASSERT_TRUE(jump);
  // The command returns an empty text on success and a message otherwise.
  EXPECT_EQ(jump({"20"}), "");
  EXPECT_EQ(LevelManager::Instance()->CurrentLevel().Index(), 20);
  EXPECT_EQ(LevelManager::Instance()->CurrentLevel().CurrentOxigen(), 0);
  // A jump from 1 to 20 raises one event for the level reached, not one for each level between. It
  // also empties the meter, which held 20.
  EXPECT_EQ(levelEvents, std::vector<int>{20});
  EXPECT_EQ(prefs->GetInt(LevelData::CurrentLevelIndexKey), 20);
  // Accepted are whole numbers from 1 to 3000. The last check shows that a call without an
  // argument is refused as well.
  for (const char* bad : {"0", "3001", "x", "2.5"}) EXPECT_NE(jump({bad}), "") << bad;
  EXPECT_NE(jump({}), "");
  // The command and the dump section must go with the session, since they would otherwise refer to
  // a manager that no longer exists.
  session.reset();
  EXPECT_FALSE(ScriptCommands::Find("dev level"));
  EXPECT_FALSE(StateDump::IsRegistered("level"));
}

}  // namespace
