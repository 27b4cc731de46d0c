// Moves and sales change the board in one step each, and each step is in the store at once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../core/LogCapture.h"
#include "board/BoardManager.h"
#include "core/SectionSettings.h"
#include "economy/EconomyTestWorld.h"

namespace {

class BoardMovesTest : public EconomyTestWorld {
 protected:
  // The base SetUp runs first because it provides `session`. The catalogue must then exist before
  // a test calls Type(), which indexes into TreeManager's list without a bounds check.
  void SetUp() override {
    EconomyTestWorld::SetUp();
    session->CreateTreeCatalogue();
  }
  BoardManager& Board() { return *BoardManager::Instance(); }
  Tree& Type(int index) { return *TreeManager::Instance()->Trees()[index]; }
  BoardItemSlot& SlotAt(int floor, int slot) { return Board().BoardItems()[floor]->Slots()[slot]; }
  // Goes straight to the slot's AddTree, so a test can place a generation that differs from the
  // type's current one. The returned pointer is the object the slot was given, which lets a test
  // check identity after a move.
  std::shared_ptr<PlantTree> Put(int floor, int slot, Tree& type, int seed) {
    auto tree = std::make_shared<PlantTree>(&type, seed);
    SlotAt(floor, slot).AddTree(tree);
    return tree;
  }
  // The stored record of a slot: its type id and generation, or an empty id.
  std::pair<std::string, int> Stored(int floor, int slot) {
    // The document is parsed anew on each call, so the answer is what the store holds at that
    // moment and not what the board has in memory. at() throws on a missing floor or slot key,
    // which fails the test.
    auto document = nlohmann::json::parse(prefs->GetString(SectionSettings::KEY_BoardData));
    const auto& record = document.at(std::to_string(floor)).at("slots").at(std::to_string(slot)).at("plantTree");
    // This must come before begin() is read, because an empty record has no first entry.
    if (record.empty()) return {"", 0};
    return {record.begin().key(), record.begin().value().at("seed").get<int>()};
  }
};

TEST_F(BoardMovesTest, ASwapTradesTheTreesAndIsStoredAtOnce) {
  Tree& oak = Type(0);
  oak.Plant();
  oak.Plant();
  auto first = Put(0, 0, oak, 1);
  first->AddBug(true);
  auto second = Put(1, 3, oak, 2);
  Board().SwapTrees(SlotAt(0, 0), SlotAt(1, 3));
  // Pointers are compared, so the same tree objects must have changed places; equal copies would
  // fail.
  EXPECT_EQ(SlotAt(0, 0).GetPlantTree(), second);
  EXPECT_EQ(SlotAt(1, 3).GetPlantTree(), first);
  EXPECT_TRUE(first->bug) << "a moved tree keeps its record";
  EXPECT_EQ(SlotAt(0, 0).Index(), 0) << "slots keep their place";
  // Both trees have one type id, so the generations 2 and 1 are what tell the two stored records
  // apart.
  EXPECT_EQ(Stored(0, 0), std::make_pair(oak.idString, 2));
  EXPECT_EQ(Stored(1, 3), std::make_pair(oak.idString, 1));

  // A tree into an empty slot leaves its own slot empty, in the store too.
  Board().SwapTrees(SlotAt(1, 3), SlotAt(1, 0));
  // Looked() is true for a slot that holds no tree.
  EXPECT_TRUE(SlotAt(1, 3).Looked());
  EXPECT_EQ(Stored(1, 3), std::make_pair(std::string(), 0));
  EXPECT_EQ(Stored(1, 0), std::make_pair(oak.idString, 1));
}

TEST_F(BoardMovesTest, ASaleOfAFirstGenerationTreePaysHalfItsLevelsAndStoresEverything) {
  Tree& oak = Type(0);
  oak.Plant();
  // The price of 15 expected below belongs to level 1, so the test stops here if the type starts
  // elsewhere.
  ASSERT_EQ(oak.CurrentLevel(), 1);
  Put(0, 2, oak, 1);
  const double before = Coins();
  EXPECT_EQ(Board().SellPlantTree(SlotAt(0, 2)), 15);
  EXPECT_EQ(Coins(), before + 15);
  EXPECT_TRUE(SlotAt(0, 2).Looked());
  EXPECT_EQ(Stored(0, 2), std::make_pair(std::string(), 0));
  EXPECT_EQ(SectionSettings::GetCoin(), before + 15) << "the coins are stored with the sale";
  EXPECT_EQ(oak.Seed(), 0) << "the last tree of its type: the type locks";
  EXPECT_EQ(oak.CurrentLevel(), 0);
  Restart();
  // The type is fetched again after the restart instead of through `oak`, which refers to the
  // object from before it.
  EXPECT_EQ(TreeManager::Instance()->Trees()[0]->Seed(), 0) << "the lock is stored with the sale";
  EXPECT_TRUE(Board().BoardItems()[0]->Slots()[2].Looked());
}

TEST_F(BoardMovesTest, SalesThatCannotBeMadeChangeNothing) {
  LogCapture log;
  Tree& oak = Type(0);
  oak.Plant();
  oak.upgrader.CurrentLevel(oak.upgrader.maxLevel);
  // At full level the type may start its next generation. Without that the tree put down next
  // would not be growing.
  ASSERT_TRUE(oak.StartPlanting());
  Put(0, 1, oak, 2);  // growing
  const double before = Coins();
  EXPECT_EQ(Board().SellPlantTree(SlotAt(0, 0)), 0) << "an empty slot";
  EXPECT_EQ(Board().SellPlantTree(SlotAt(0, 1)), 0) << "a growing tree";
  EXPECT_FALSE(SlotAt(0, 1).Looked());
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(log.Contains("Sale refused"));
}

TEST_F(BoardMovesTest, ATreeGrowingInTheNextGenerationDoesNotLendItToItsType) {
  // Type at generation 1, full level, planting generation 2; a generation-1 tree is sold.
  Tree& oak = Type(0);
  oak.Plant();
  oak.upgrader.CurrentLevel(oak.upgrader.maxLevel);
  Put(0, 0, oak, 1);
  ASSERT_TRUE(oak.StartPlanting());
  Put(0, 1, oak, 2);
  ASSERT_TRUE(SlotAt(0, 1).GetPlantTree()->Planting());
  Board().SellPlantTree(SlotAt(0, 0));
  // The type stays at 1. It does not fall to 0 as it does when the last tree of a type is sold,
  // and it does not rise to the 2 that is still growing.
  EXPECT_EQ(oak.Seed(), 1);
  EXPECT_EQ(oak.CurrentLevel(), oak.upgrader.maxLevel);
  EXPECT_TRUE(SlotAt(0, 1).GetPlantTree()->Planting()) << "the growth goes on";
}

}  // namespace
