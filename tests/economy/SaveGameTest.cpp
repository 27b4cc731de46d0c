// The full save of the game scene writes the tree catalogue, the board and the level, and the
// next start brings all three back.
#include <gtest/gtest.h>

#include "core/SectionSettings.h"
#include "economy/EconomyTestWorld.h"
#include "session/Bootstrap.h"
#include "session/GameScene.h"

namespace {

class SaveGameTest : public EconomyTestWorld {
 protected:
  void SetUp() override {
    EconomyTestWorld::SetUp();
    session.reset();  // the scene brings its own session
  }
  // A new start of the game scene on the same store.
  void Start() {
    Engine::Instance().Reset();
    GameScene::Build();
  }
};

TEST_F(SaveGameTest, SaveGameWritesTreesBoardAndLevel) {
  Start();
  ASSERT_NE(TreeManager::Instance(), nullptr) << "the boot creates the tree catalogue";
  Tree& oak = *TreeManager::Instance()->Trees()[0];
  const std::string oakId = oak.idString;
  oak.Plant();
  BoardManager::Instance()->BoardItems()[1]->Slots()[2].AddTree(std::make_shared<PlantTree>(&oak, 1));
  LevelManager::Instance()->AddOxigen(250.5);
  Engine::Instance().SetPaused(true);  // a save point

  EXPECT_TRUE(prefs->HasKey(SectionSettings::KEY_TreeData));
  EXPECT_TRUE(prefs->HasKey(SectionSettings::KEY_BoardData));
  EXPECT_EQ(prefs->GetString(LevelData::CurrentLevelOxigenKey), "250.5");

  Start();
  Tree* restored = TreeManager::Instance()->GetTree(oakId);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->Seed(), 1);
  auto planted = BoardManager::Instance()->BoardItems()[1]->Slots()[2].GetPlantTree();
  ASSERT_TRUE(planted);
  EXPECT_EQ(planted->tree, restored);
  EXPECT_EQ(LevelManager::Instance()->CurrentLevel().CurrentOxigen(), 250.5);
}

TEST_F(SaveGameTest, AnUnusedBoardAndLevelAreNotCreatedBySaving) {
  Start();
  Bootstrap::Instance()->SaveGame();
  EXPECT_FALSE(BoardManager::HasInstance());
  EXPECT_FALSE(LevelManager::HasInstance());
  EXPECT_FALSE(prefs->HasKey(BoardData::Board_Init_Key));
  EXPECT_TRUE(prefs->HasKey(SectionSettings::KEY_TreeData));
}

}  // namespace
