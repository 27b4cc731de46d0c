/*
 * These tests drive BoardManager and its floors (BoardItem) and slots (BoardItemSlot) through a
 * fresh board, unlocking, planting, selling, saving and restarting. Most persistence tests follow
 * one path: change the board, call Save, read the JSON text under KEY_BoardData, then restart so
 * that a new board loads from that same store. BoardManager and TreeManager are reached through
 * Instance(), and the store through prefs, so the order of restarts and store writes decides what
 * a board loads. The saving tests compare the stored document with the records that the floors
 * would make at that moment, which shows whether a save missed a change.
 */
#include "board/BoardManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include "../core/LogCapture.h"
#include "core/GameConfigManager.h"
#include "core/PersistentDataStorage.h"
#include "core/SectionSettings.h"
#include "economy/EconomyTestWorld.h"
#include "platform/automation/StateDump.h"

namespace {

// Takes the indirect route to a record's text: the floor first builds a record object, which is
// then printed. It is the reference that StraightText is compared with.
std::string RecordObjectText(BoardItem& floor) {
  std::string text;
  RecordTextWriter out(text);
  PersistentFields::WriteRecord(floor.GetPersistentData().get(), out);
  return text;
}

// Takes the direct route: the floor prints itself with no record object in between. Both helpers
// use a RecordTextWriter on an empty string, so a difference in the text comes from the floor's
// two routes alone.
std::string StraightText(const BoardItem& floor) {
  std::string text;
  RecordTextWriter out(text);
  floor.WriteRecordText(out);
  return text;
}

// Fixture that puts a tree catalogue under the board. Its helpers look up the board and the tree
// types on each call, so after a restart they reach the current objects, while references taken
// before it belong to the earlier ones.
class BoardManagerTest : public EconomyTestWorld {
 protected:
  void SetUp() override {
    EconomyTestWorld::SetUp();
    // Comes after the base set-up, which provides the session, and before a test touches Type(),
    // which indexes into this catalogue.
    session->CreateTreeCatalogue();
  }
  BoardManager& Board() { return *BoardManager::Instance(); }
  // A restart of the board: the next use reads the count and the floor records again.
  BoardManager& Restart() {
    // Qualified, because the plain name would call this method again without end. Tests that must
    // edit the store between the restart and the load call the base version themselves, since this
    // one builds the new board at once.
    EconomyTestWorld::Restart();
    return Board();
  }
  Tree& Type(int index) { return *TreeManager::Instance()->Trees()[index]; }
  // The type, planted once (its first generation is on the board).
  Tree& PlantedType(int index) {
    // Each call plants once more and so raises the type's generation. Call it once per type and
    // keep the reference when generation 1 is wanted.
    Tree& type = Type(index);
    type.Plant();
    return type;
  }
  BoardItemSlot& SlotAt(int floor, int slot) { return Board().BoardItems()[floor]->Slots()[slot]; }
  // Grown oaks in the slots given as {floor, slot}, saved.
  void PlantOaksAndSave(std::initializer_list<std::pair<int, int>> places) {
    Tree& oak = Type(0);
    oak.Plant();
    // Each place gets its own PlantTree of generation 1, so changing the tree in one slot leaves
    // the others as they were.
    for (auto [floor, slot] : places) SlotAt(floor, slot).AddTree(std::make_shared<PlantTree>(&oak, 1));
    Board().Save();
  }
  // The stored board holds the record of every floor as the floor would make it now.
  void ExpectStoredBoardIsEveryFloor(BoardManager& board) {
    // Parsing first makes this a comparison of content, so indentation in the stored text does not
    // matter. The size check also catches records left over for floors that the board doesn't
    // have.
    auto document = PersistentFields::Json::parse(prefs->GetString(SectionSettings::KEY_BoardData));
    ASSERT_EQ(document.size(), board.BoardItems().size());
    for (const auto& floor : board.BoardItems())
      EXPECT_EQ(document.at(floor->Key()), PersistentFields::WriteRecord(floor->GetPersistentData().get()))
          << "floor " << floor->Key();
  }
};

TEST_F(BoardManagerTest, FirstRunCreatesFiveFloorsWithoutReadingRecords) {
  // A board document left from another installation is not read on a first run.
  prefs->SetString(SectionSettings::KEY_BoardData,
                   R"({"0":{"$type":"BoardItem+PersistentData","key":"0","unlocked":false}})");
  // The first use creates the board, so the document had to be stored before this. It says floor 0
  // is locked; had it been read, the check below that floors 0 and 1 are unlocked would fail.
  BoardManager& board = Board();
  ASSERT_EQ(board.CurrentBoardCount(), 5);
  ASSERT_EQ(board.BoardItems().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const BoardItem& floor = *board.BoardItems()[i];
    EXPECT_EQ(floor.Index(), i);
    EXPECT_EQ(floor.UnLocked(), i < 2) << i;
    ASSERT_EQ(floor.Slots().size(), 4u);
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(floor.Slots()[s].Index(), s);
      // Looked() is true while a slot holds no tree: it turns false after AddTree and true again
      // after RemoveTree. Later tests use it as the test for an empty slot.
      EXPECT_TRUE(floor.Slots()[s].Looked());
    }
  }
  EXPECT_TRUE(board.GetBoardData().Board_First_Init);
  EXPECT_EQ(prefs->GetInt(BoardData::Board_Init_Key), 1);
  EXPECT_EQ(prefs->GetInt(BoardData::Current_Board_Count_Key), 5);
  EXPECT_EQ(board.TotalPlantTreeDps(), 0);
}

TEST_F(BoardManagerTest, FloorPricesAndUnlockLevels) {
  struct Case {
    int index;
    double cost;
    int level;
  };
  // The costs follow 2500 times the index to the fourth power: index 3 gives 2500 * 81 = 202500.
  // The levels rise by 20 per floor from index 1, so index 7 needs 20 * 6 = 120, and index 0 stays
  // at 0 rather than going negative.
  const Case cases[] = {{0, 0, 0},       {1, 2500, 0},     {2, 40000, 20},   {3, 202500, 40},
                        {4, 640000, 60}, {5, 1562500, 80}, {7, 6002500, 120}};
  for (const Case& c : cases) {
    BoardItem floor(c.index);
    EXPECT_EQ(floor.UnlockedCost(), c.cost) << c.index;
    EXPECT_EQ(floor.LevelUnlocked(), c.level) << c.index;
  }
  // The config component is created only after the loop, so the prices above are unscaled. With
  // the multiplier at 1.25, floor 2 costs 40000 * 1.25 = 50000.
  GameObject* holder = GameObject::Create("Config");
  holder->AddComponent<GameConfigManager>()->GameConfig().gameBalancingUpgradesPricesMultiplayer = 1.25;
  EXPECT_EQ(BoardItem(2).UnlockedCost(), 50000);
}

TEST_F(BoardManagerTest, UnlockNeedsTheLevelAndTheCoins) {
  BoardItem& floor = *Board().BoardItems()[2];
  // Each condition is tried on both sides of its limit with the other one met: level 19 against 20
  // while the coins suffice, then 39999 coins against 40000 at level 20. Both limits are
  // inclusive.
  LevelManager::Instance()->GetLevelData().JumpToLevel(19);
  EXPECT_FALSE(floor.CanUnlock());
  LevelManager::Instance()->GetLevelData().JumpToLevel(20);
  EXPECT_TRUE(floor.CanUnlock());
  controller->currentCoin = 39999;
  EXPECT_FALSE(floor.CanUnlock());
  controller->currentCoin = 40000;
  EXPECT_TRUE(floor.CanUnlock());
  EXPECT_FALSE(Board().BoardItems()[0]->CanUnlock()) << "already unlocked";
  // The floor below does not matter to the model.
  LevelManager::Instance()->GetLevelData().JumpToLevel(60);
  controller->currentCoin = 1e9;
  // Floor 4 needs level 60 and 640000 coins. Floors 2 and 3 are still locked here, so a rule that
  // floors open in order would make this fail.
  EXPECT_TRUE(Board().BoardItems()[4]->CanUnlock());
}

TEST_F(BoardManagerTest, UnlockingAFloorPaysAndAddsALockedFloorOnTop) {
  BoardManager& board = Board();
  std::vector<int> handed;
  // The handler gets the floor that was added, not the one that was unlocked: unlocking floor 2
  // hands over floor 5.
  board.SetNewFloorHandler([&](BoardItem& floor) { handed.push_back(floor.Index()); });
  board.BoardItems()[2]->UnlockedItem();
  EXPECT_TRUE(board.BoardItems()[2]->UnLocked());
  EXPECT_EQ(Coins(), StartCoins - 40000);
  // The event carries the floor's number counted from one and padded to four digits, so index 2 is
  // reported as 0003.
  EXPECT_EQ(analytics.events, std::vector<std::string>{"OPEN_BOARD_0003"});
  // The new count is already in the store although the test has not called Save. The count and the
  // floor records are therefore written at different moments.
  EXPECT_EQ(prefs->GetInt(BoardData::Current_Board_Count_Key), 6);
  ASSERT_EQ(board.BoardItems().size(), 6u);
  EXPECT_EQ(board.BoardItems()[5]->Index(), 5);
  EXPECT_FALSE(board.BoardItems()[5]->UnLocked());
  EXPECT_EQ(handed, std::vector<int>{5});

  // A second unlock of the same floor only logs.
  LogCapture log;
  board.BoardItems()[2]->UnlockedItem();
  EXPECT_EQ(Coins(), StartCoins - 40000);
  EXPECT_EQ(board.BoardItems().size(), 6u);
  EXPECT_TRUE(log.Contains("Board Item 2has been unlocked"));
  EXPECT_EQ(analytics.events.size(), 1u);
}

TEST_F(BoardManagerTest, FloorsAndTreesRoundTripThroughTheStore) {
  Tree& oak = Type(0);
  Tree& pine = Type(2);
  oak.Plant();
  // Planted twice so that the type has reached generation 2, which is the generation placed on
  // floor 1 below.
  pine.Plant();
  pine.Plant();
  SlotAt(0, 1).AddTree(std::make_shared<PlantTree>(&oak, 1));
  SlotAt(1, 3).AddTree(std::make_shared<PlantTree>(&pine, 2));
  SlotAt(1, 3).GetPlantTree()->AddBug(true);
  SlotAt(0, 2).AddTree(std::make_shared<PlantTree>(&oak, 1));
  // Adding and then removing leaves a slot that once held a tree. Its record must load as empty,
  // just like that of slot 0, which was never used.
  SlotAt(0, 2).RemoveTree();  // sold
  Board().BoardItems()[2]->UnlockedItem();
  Board().Save();

  auto document = nlohmann::json::parse(prefs->GetString(SectionSettings::KEY_BoardData));
  ASSERT_EQ(document.size(), 6u) << "every floor, locked ones included";
  const auto& floor0 = document.at("0");
  EXPECT_EQ(floor0.at("$type"), "BoardItem+PersistentData");
  EXPECT_EQ(floor0.at("key"), "0");
  EXPECT_EQ(floor0.at("slots").size(), 4u);
  EXPECT_TRUE(floor0.at("slots").at("2").at("plantTree").empty()) << "a sold tree leaves an empty map";
  EXPECT_EQ(floor0.at("slots").at("1").at("plantTree").at(oak.idString).at("$type"), "PlantTree+PersistentData");
  EXPECT_EQ(document.at("5").at("unlocked"), false);

  // Copied before the restart, because the reloaded tree must point to the type object of the new
  // catalogue and the id is what links the two catalogues.
  const std::string pineId = pine.idString;
  BoardManager& again = Restart();
  EXPECT_FALSE(again.GetBoardData().Board_First_Init);
  ASSERT_EQ(again.BoardItems().size(), 6u);
  EXPECT_TRUE(again.BoardItems()[2]->UnLocked());
  EXPECT_FALSE(again.BoardItems()[3]->UnLocked());
  auto reloaded = again.BoardItems()[1]->Slots()[3].GetPlantTree();
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->tree, TreeManager::Instance()->GetTree(pineId)) << "the restarted catalogue's pine";
  EXPECT_EQ(reloaded->seed, 2);
  EXPECT_TRUE(reloaded->bug);
  EXPECT_FALSE(again.BoardItems()[0]->Slots()[1].Looked());
  EXPECT_TRUE(again.BoardItems()[0]->Slots()[2].Looked());
  EXPECT_TRUE(again.BoardItems()[0]->Slots()[0].Looked());
}

TEST_F(BoardManagerTest, ALargeBoardFreedOnAWorkerLeavesWhatOthersHoldAndLoadsTheSameAgain) {
  // Without this the number of floors is limited by the player's level, and the loop below needs
  // three times FloorsFreedInBackground.
  BoardData::KeepLevelBoundOffForBenchmarks(true);
  // Restores the limit in a destructor, because a failed ASSERT returns from the test early. The
  // switch is static, so it would otherwise stay off for the tests that run afterwards.
  struct BoundBackOn {
    ~BoundBackOn() { BoardData::KeepLevelBoundOffForBenchmarks(false); }
  } boundBackOn;
  Tree& oak = Type(0);
  oak.Plant();
  while (Board().BoardItems().size() < 3 * BoardManager::FloorsFreedInBackground) Board().CreateNewBoardItem();
  for (const auto& floor : Board().BoardItems()) floor->Slots()[1].AddTree(std::make_shared<PlantTree>(&oak, 1));
  // A second owner of the tree in floor 7, slot 1. After the first board is freed this must be the
  // sole remaining share, and the tree must still be readable.
  std::shared_ptr<PlantTree> held = SlotAt(7, 1).GetPlantTree();
  Board().Save();
  // Taken as a value now, since the board it is read from is gone after the restart.
  const size_t floors = Board().BoardItems().size();

  BoardManager& again = Restart();  // the first board goes to the worker
  EXPECT_EQ(held.use_count(), 1) << "the worker dropped the board's share only";
  EXPECT_EQ(held->seed, 1);
  ASSERT_EQ(again.BoardItems().size(), floors);
  for (const auto& floor : again.BoardItems()) {
    ASSERT_FALSE(floor->Slots()[1].Looked()) << "floor " << floor->Index();
    EXPECT_EQ(floor->Slots()[1].GetPlantTree()->seed, 1);
  }
}

// A save makes the records of the floors that changed since the last one only: every kind of
// change to a floor must still reach the stored documen
TEST_F(BoardManagerTest, EveryChangeToAFloorReachesTheStoreAtTheNextSave) {
  Tree& oak = Type(0);
  Tree& pine = Type(2);
  oak.Plant();
  pine.Plant();
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // The changes run later, inside the loop, and look their slots up at that point. Several of them
  // alter the PlantTree through its pointer without calling the floor or the slot, so a save can't
  // rely on those two being told about a change.
  const Case cases[] = {
      {"unlock", [&] { Board().BoardItems()[3]->UnLocked(true); }},
      {"planting", [&] { SlotAt(1, 2).AddTree(std::make_shared<PlantTree>(&pine, 1)); }},
      {"sale", [&] { SlotAt(0, 0).RemoveTree(); }},
      {"move", [&] { Board().SwapTrees(SlotAt(0, 1), SlotAt(2, 3)); }},
      {"generation changed in place", [&] { SlotAt(0, 1).GetPlantTree()->seed = 3; }},
      {"bug", [&] { SlotAt(0, 1).GetPlantTree()->AddBug(true); }},
      {"bug removed", [&] { SlotAt(0, 1).GetPlantTree()->RemoveBug(); }},
      {"another type in the slot", [&] { SlotAt(0, 1).GetPlantTree()->tree = &pine; }},
      {"new floor", [&] { Board().CreateNewBoardItem(); }},
  };
  // All rounds share one board, so what one case does to it carries over to the next. The first
  // save in a round sets the baseline, and the second has to notice the single change made in
  // between.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlotAt(0, 0).AddTree(std::make_shared<PlantTree>(&oak, 1));
    SlotAt(0, 1).AddTree(std::make_shared<PlantTree>(&oak, 1));
    Board().Save();
    c.change();
    Board().Save();
    ExpectStoredBoardIsEveryFloor(Board());
  }
}

// After a start the records are made a few floors at a time ahead of the first save; a floor
// changed after its record was made ahead, or before, is saved as it is at the save.
TEST_F(BoardManagerTest, RecordsMadeAheadOfTheFirstSaveFollowLaterChanges) {
  PlantOaksAndSave({{0, 0}, {4, 3}});
  BoardManager& again = Restart();
  again.PrepareSave(2);  // floors 0 and 1
  // Floor 0 already has its record made ahead, so that record is now out of date and must not be
  // what the save writes.
  again.BoardItems()[0]->Slots()[0].GetPlantTree()->AddBug(true);
  // Floor 4 is changed before its record is made ahead, which covers the other order.
  again.BoardItems()[4]->Slots()[3].RemoveTree();
  again.PrepareSave(2);
  again.Save();
  ExpectStoredBoardIsEveryFloor(again);
}

// A save after a start writes the board only once a floor differs from its stored record: the
// stored text (here indented, as an earlier version wrote it) stays as it is until then.
TEST_F(BoardManagerTest, ASaveAfterAStartWritesTheBoardOnlyOnceAFloorChanged) {
  PlantOaksAndSave({{0, 0}, {3, 2}});
  // The same content with different bytes. A save that rewrote the board in compact form, even
  // with equal records, would show up in the text comparison below.
  const std::string indented = PersistentFields::Json::parse(prefs->GetString(SectionSettings::KEY_BoardData)).dump(2);
  prefs->SetString(SectionSettings::KEY_BoardData, indented);

  BoardManager& again = Restart();
  // Two saves are tried without a change: one with just part of the records made ahead, and one
  // after asking for 100, which is more than the five floors.
  again.PrepareSave(2);
  again.Save();
  again.PrepareSave(100);
  again.Save();
  EXPECT_EQ(prefs->GetString(SectionSettings::KEY_BoardData), indented);

  again.BoardItems()[3]->Slots()[2].GetPlantTree()->AddBug(true);
  again.Save();
  ASSERT_NE(prefs->GetString(SectionSettings::KEY_BoardData), indented);
  ExpectStoredBoardIsEveryFloor(again);
}

// A floor loaded exactly as its record holds it is taken as saved; any other is written at the
// first save as it now stands, whatever was off in its record.
TEST_F(BoardManagerTest, AFloorNotLoadedExactlyAsStoredIsWrittenAsItStandsAtTheFirstSave) {
  using Json = nlohmann::ordered_json;
  const std::string oak = Type(0).idString;
  // A complete tree record, bug field included, so that in the cases using it the unknown id or
  // the second entry is what is off, not an incomplete record.
  const Json tree = {{"$type", "PlantTree+PersistentData"}, {"seed", 1}, {"bug", false}};
  // Each case edits the stored record of floor 1, which holds oaks in slots 0 and 2 and nothing in
  // slot 3.
  const struct {
    const char* what;
    std::function<void(Json& floor)> change;
  } cases[] = {
      {"a key written otherwise", [](Json& floor) { floor["key"] = "01"; }},
      {"a slot missing", [](Json& floor) { floor["slots"].erase("3"); }},
      {"a slot of no record", [](Json& floor) { floor["slots"]["3"] = nullptr; }},
      {"a slot more", [](Json& floor) { floor["slots"]["9"] = floor["slots"]["3"]; }},
      {"a tree no longer known",
       [&](Json& floor) {
         floor["slots"]["0"]["plantTree"] = {{"felled-tree", tree}};
       }},
      {"a generation out of range", [&](Json& floor) { floor["slots"]["0"]["plantTree"][oak]["seed"] = -5; }},
      {"two trees in a slot", [&](Json& floor) { floor["slots"]["0"]["plantTree"][Type(1).idString] = tree; }},
  };
  PlantOaksAndSave({{1, 0}, {1, 2}});
  const Json stored = Json::parse(prefs->GetString(SectionSettings::KEY_BoardData));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts again from the untouched document, so the alterations of the cases don't add up.
    Json changed = stored;
    c.change(changed["1"]);
    prefs->SetString(SectionSettings::KEY_BoardData, changed.dump());
    BoardManager& again = Restart();
    again.Save();
    ExpectStoredBoardIsEveryFloor(again);
  }
}

TEST_F(BoardManagerTest, RecordsNamingUnknownTreesLoadAsEmptySlots) {
  // Creating the board once uses up the first run and stores the floor count. Without it the next
  // board would count as a first run and ignore the document set below.
  Board();
  // The base restart, because the fixture's own would create the board at once, before the
  // document is in the store.
  EconomyTestWorld::Restart();
  // Floor 0 names an unknown tree in slot 0 and has a slot 9 that no floor has, floor 1 has no
  // record, and floor 2 is unlocked but lists no slots. The floors must still load, each taking
  // what its record offers.
  prefs->SetString(
      SectionSettings::KEY_BoardData,
      nlohmann::json{{"0",
                      {{"$type", "BoardItem+PersistentData"},
                       {"key", "0"},
                       {"unlocked", true},
                       {"slots",
                        {{"0",
                          {{"$type", "BoardItemSlot+PersistentData"},
                           {"plantTree", {{"felled-tree", {{"$type", "PlantTree+PersistentData"}, {"seed", 1}}}}}}},
                         {"9", {{"$type", "BoardItemSlot+PersistentData"}}}}}}},
                     {"2", {{"$type", "BoardItem+PersistentData"}, {"key", "2"}, {"unlocked", true}}}}
          .dump());
  LogCapture log;
  BoardManager& board = Board();
  EXPECT_TRUE(board.BoardItems()[0]->Slots()[0].Looked());
  EXPECT_TRUE(log.Contains("Nothing tree ???"));
  // A floor without a record keeps the state it was constructed with, and that is unlocked for
  // indices 0 and 1.
  EXPECT_TRUE(board.BoardItems()[1]->UnLocked()) << "no record: constructed state";
  EXPECT_TRUE(board.BoardItems()[2]->UnLocked()) << "from its record";
  EXPECT_FALSE(board.BoardItems()[3]->UnLocked());
  board.Save();
  auto document = nlohmann::json::parse(prefs->GetString(SectionSettings::KEY_BoardData));
  // The unknown tree is not carried along: once saved, its record is gone from the store.
  EXPECT_TRUE(document.at("0").at("slots").at("0").at("plantTree").empty());
}

TEST_F(BoardManagerTest, AFloorRecordRefusedHalfWayLeavesTheWholeFloorAtItsStart) {
  Board();
  EconomyTestWorld::Restart();
  // Used twice below: as a valid tree inside slot 0, and directly in the place of slot 1, where
  // its type is the wrong one.
  const nlohmann::json tree = {{"$type", "PlantTree+PersistentData"}, {"seed", 1}};
  prefs->SetString(
      SectionSettings::KEY_BoardData,
      nlohmann::json{{"2",
                      {{"$type", "BoardItem+PersistentData"},
                       {"key", "2"},
                       {"unlocked", true},
                       {"slots",
                        {{"0", {{"$type", "BoardItemSlot+PersistentData"}, {"plantTree", {{Type(0).idString, tree}}}}},
                         // A record of another class where a slot's belongs.
                         {"1", tree}}}}}}
          .dump());
  LogCapture log;
  BoardManager& board = Board();
  EXPECT_TRUE(log.Contains("Board record 2 refused"));
  // Both the unlocked flag and the oak in slot 0 are valid and come before the bad slot. Neither
  // may stick, so a refused record must not leave a floor half loaded.
  EXPECT_FALSE(board.BoardItems()[2]->UnLocked());
  EXPECT_TRUE(board.BoardItems()[2]->Slots()[0].Looked());
}

TEST_F(BoardManagerTest, ASlotWithSeveralTreeRecordsKeepsTheFirstTheDocumentLists) {
  Board();
  EconomyTestWorld::Restart();
  // The first listed sorts before the second: walking the records in key order and keeping the
  // last would pick the other one.
  std::string first = Type(0).idString, second = Type(1).idString;
  // With the ids in ascending order, first and last are also the lowest and highest key, so
  // keeping the last record would fail the check at the end.
  if (first > second) std::swap(first, second);
  // The ordered variant keeps the order of insertion and so controls which tree the document lists
  // first.
  nlohmann::ordered_json trees = nlohmann::ordered_json::object();
  trees[first] = {{"$type", "PlantTree+PersistentData"}, {"seed", 1}};
  trees[second] = {{"$type", "PlantTree+PersistentData"}, {"seed", 1}};
  nlohmann::ordered_json slot = {{"$type", "BoardItemSlot+PersistentData"}, {"plantTree", trees}};
  nlohmann::ordered_json floor = {{"$type", "BoardItem+PersistentData"},
                                  {"key", "0"},
                                  {"unlocked", true},
                                  {"slots", {{"0", slot}}}};
  prefs->SetString(SectionSettings::KEY_BoardData, nlohmann::ordered_json{{"0", floor}}.dump());
  const BoardItemSlot& loaded = Board().BoardItems()[0]->Slots()[0];
  ASSERT_FALSE(loaded.Looked());
  EXPECT_EQ(loaded.GetPlantTree()->tree->idString, first);
}

TEST_F(BoardManagerTest, SlotLookUpFindsTheSlotObjectItself) {
  BoardManager& board = Board();
  BoardIndex found = board.GetBoardItemSlotIndex(&SlotAt(3, 2));
  EXPECT_EQ(found.boardItemIndex, 3);
  EXPECT_EQ(found.BoardItemSlotIndex, 2);
  // It has the same index as the slot found above but belongs to no floor. The search goes by
  // address, so an equal index is not a match.
  BoardItemSlot stranger(2);
  BoardIndex none = board.GetBoardItemSlotIndex(&stranger);
  // A miss returns 0 and 0, which is also the position of the first slot on the first floor. The
  // result alone does not tell the two apart.
  EXPECT_EQ(none.boardItemIndex, 0);
  EXPECT_EQ(none.BoardItemSlotIndex, 0);
  EXPECT_EQ(board.GetBoardItem("4"), board.BoardItems()[4].get());
  EXPECT_EQ(board.GetBoardItem("9"), nullptr);
  EXPECT_EQ(board.BoardItems()[1]->GetSlot("3"), &board.BoardItems()[1]->Slots()[3]);
  EXPECT_EQ(board.BoardItems()[1]->GetSlot("4"), nullptr);
}

TEST_F(BoardManagerTest, BoardProductionAndHighestGeneration) {
  Tree& oak = Type(0);
  oak.Plant();
  oak.Plant();
  oak.Plant();  // generation 3 at level 1
  oak.upgrader.CurrentLevel(10);
  SlotAt(0, 0).AddTree(std::make_shared<PlantTree>(&oak, 1));
  SlotAt(0, 1).AddTree(std::make_shared<PlantTree>(&oak, 3));
  // The type stands at generation 3 and is marked as planting, so the generation 4 tree added next
  // is reported as growing.
  oak.plantting = true;
  SlotAt(1, 0).AddTree(std::make_shared<PlantTree>(&oak, 4));  // growing
  SlotAt(1, 1).AddTree(std::make_shared<PlantTree>(&Type(1), 1));
  // A type whose tree has been removed must count for nothing: its highest generation is 0 and it
  // adds nothing to the production.
  SlotAt(1, 1).RemoveTree();

  // The growing tree counts as well, at its own generation 4. The terms are added in board order
  // because the comparison is exact and floating-point sums can depend on the order.
  double expected =
      oak.GetCurrentEffectiveDps(10, 1) + oak.GetCurrentEffectiveDps(10, 3) + oak.GetCurrentEffectiveDps(10, 4);
  EXPECT_EQ(Board().TotalPlantTreeDps(), expected);
  EXPECT_EQ(Board().GetHighestSeed(oak.idString), 4);
  EXPECT_EQ(Board().GetHighestSeed(Type(1).idString), 0);

  auto floors = StateDump::Build().at("board").at("floors");
  ASSERT_EQ(floors.size(), 5u);
  EXPECT_EQ(floors[2].at("unlockCost"), 40000);
  EXPECT_EQ(floors[2].at("levelUnlocked"), 20);
  EXPECT_EQ(floors[1].at("slots")[0].at("tree"), oak.idString);
  EXPECT_EQ(floors[1].at("slots")[0].at("seed"), 4);
  EXPECT_EQ(floors[1].at("slots")[0].at("growing"), true);
  EXPECT_TRUE(floors[1].at("slots")[1].at("tree").is_null());
}

TEST_F(BoardManagerTest, SellingFallsBackToTheTreesLeftOnTheBoard) {
  Tree& oak = Type(0);
  oak.Plant();
  oak.Plant();
  oak.upgrader.CurrentLevel(50);
  SlotAt(0, 0).AddTree(std::make_shared<PlantTree>(&oak, 1));
  SlotAt(0, 1).AddTree(std::make_shared<PlantTree>(&oak, 2));
  // The slot is emptied before SellTree, which falls back to the trees still on the board. With
  // the generation 2 oak gone, the highest left is 1.
  SlotAt(0, 1).RemoveTree();
  BoardManager::Instance()->SellTree(oak);
  EXPECT_EQ(oak.Seed(), 1);
  // The level of 50 does not survive the sale: falling back to generation 1 sets it to 3000. When
  // no tree is left, generation, level and base production all become 0.
  EXPECT_EQ(oak.CurrentLevel(), 3000);
  SlotAt(0, 0).RemoveTree();
  BoardManager::Instance()->SellTree(oak);
  EXPECT_EQ(oak.Seed(), 0);
  EXPECT_EQ(oak.CurrentLevel(), 0);
  EXPECT_EQ(oak.baseDpsValue, 0);
}

// Floors save their records as text printed straight from them: byte for byte what the record
// objects print, and a stored document reads back to the same board.
TEST_F(BoardManagerTest, AFloorPrintsTheTextOfTheRecordItWouldMake) {
  Tree& oak = PlantedType(0);
  Tree& pine = PlantedType(2);
  struct Case {
    const char* name;
    std::function<void(BoardItem&)> shape;
  };
  const Case cases[] = {
      {"empty and locked", [](BoardItem&) {}},
      {"unlocked", [](BoardItem& floor) { floor.UnLocked(true); }},
      {"trees of two types, one with a bug",
       [&](BoardItem& floor) {
         floor.Slots()[0].AddTree(std::make_shared<PlantTree>(&oak, 1));
         floor.Slots()[3].AddTree(std::make_shared<PlantTree>(&pine, 7));
         floor.Slots()[3].GetPlantTree()->AddBug(true);
       }},
      {"a sold tree (a record without a type)",
       [&](BoardItem& floor) {
         floor.Slots()[1].AddTree(std::make_shared<PlantTree>(&oak, 1));
         floor.Slots()[1].RemoveTree();
       }},
      {"a negative generation",
       [&](BoardItem& floor) { floor.Slots()[2].AddTree(std::make_shared<PlantTree>(&oak, -3)); }},
      {"slots out of their key order",
       [&](BoardItem& floor) {
         // In slot order the indices become 12, 1, 3 and 3, so the direct print can't simply walk
         // the slots and still match the record, which holds its slots by key.
         floor.Slots()[0].Index(12);
         floor.Slots()[2].Index(3);
         floor.Slots()[1].AddTree(std::make_shared<PlantTree>(&pine, 2));
       }},
      {"two slots of one key (the last is the record's)",
       [&](BoardItem& floor) {
         // Slots 1 and 2 now share key 2. The oak sits in the later one, so the printed text must
         // show it and not the empty slot before it.
         floor.Slots()[1].Index(2);
         floor.Slots()[2].AddTree(std::make_shared<PlantTree>(&oak, 4));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new floor for each case, built apart from the board's own list, so that shaping it leaves
    // the board unchanged and no case sees another's slots.
    BoardItem floor(11, &Board());
    c.shape(floor);
    EXPECT_EQ(StraightText(floor), RecordObjectText(floor));
  }
}

// Every floor changed, saved, then the board started again: the same floors, and the stored
// document is the one the record objects print.
TEST_F(BoardManagerTest, ASaveOfEveryFloorChangedReadsBackTheSameBoard) {
  Tree& oak = PlantedType(0);
  Tree& pine = PlantedType(2);
  for (int i = 0; i < 2; ++i) Board().CreateNewBoardItem();  // the most floors level 0 keeps
  // Sets the baseline, so that the save after the loop has to replace records already stored and
  // not just write new ones.
  Board().Save();
  const auto& floors = Board().BoardItems();
  for (size_t i = 0; i < floors.size(); ++i) {
    // Varies the seven floors by index. Floor 5, for example, is unlocked, has an oak of
    // generation 2 in slot 1 and an oak of generation 1 without a bug in slot 2; floors 0, 3 and 6
    // are locked and hold a generation 0 tree.
    floors[i]->UnLocked(i % 3 != 0);
    floors[i]->Slots()[i % 4].AddTree(std::make_shared<PlantTree>(i % 2 ? &oak : &pine, static_cast<int>(i % 3)));
    floors[i]->Slots()[(i + 1) % 4].AddTree(std::make_shared<PlantTree>(&oak, 1));
    floors[i]->Slots()[(i + 1) % 4].GetPlantTree()->AddBug(i % 2 == 0);
  }
  Board().Save();

  PersistentDataStorage::DataMap records;
  // Kept as text, because the floors it is taken from belong to the board that the restart
  // replaces.
  std::vector<std::string> expected;
  for (const auto& floor : floors) {
    records[floor->Key()] = floor->GetPersistentData();
    expected.push_back(RecordObjectText(*floor));
  }
  // Compares raw text rather than parsed JSON, so the order of the floors and the formatting must
  // match too.
  EXPECT_EQ(prefs->GetString(SectionSettings::KEY_BoardData), PersistentDataStorage::WriteDocument(records));

  Restart();
  const auto& again = Board().BoardItems();
  ASSERT_EQ(again.size(), expected.size());
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(RecordObjectText(*again[i]), expected[i]) << "floor " << i;
}

// The first save after a start compares every floor with its stored record in one pass: a floor
// its record describes is not written again, one it does not is, and records under keys that
// are not a floor's (or past the last floor) stay in the document as they were.
TEST_F(BoardManagerTest, TheFirstSaveAfterAStartWritesOnlyTheFloorsTheirRecordsDoNotDescribe) {
  SlotAt(1, 2).AddTree(std::make_shared<PlantTree>(&PlantedType(0), 1));
  Board().Save();
  auto document = PersistentFields::Json::parse(prefs->GetString(SectionSettings::KEY_BoardData));
  const auto floorOne = document.at("1");
  auto unknownTree = document.at("3");
  // Floor 3 can't load this tree and stays empty, so it differs from its record and is the one
  // floor that the save has to rewrite.
  unknownTree["slots"]["0"]["plantTree"] = {{"felled-tree", {{"$type", "PlantTree+PersistentData"}, {"seed", 1}}}};
  document["3"] = unknownTree;
  // Two copies of a valid floor record under keys that no floor answers to. A save that rebuilt
  // the document from the floors alone would drop them.
  document["01"] = floorOne;  // not a floor's key
  document["40"] = floorOne;  // past the last floor
  const std::string stored = document.dump();
  prefs->SetString(SectionSettings::KEY_BoardData, stored);

  Restart();
  Board().Save();
  const auto saved = PersistentFields::Json::parse(prefs->GetString(SectionSettings::KEY_BoardData));
  EXPECT_EQ(saved.at("01"), floorOne);
  EXPECT_EQ(saved.at("40"), floorOne);
  EXPECT_EQ(saved.at("1"), floorOne);
  EXPECT_TRUE(saved.at("3").at("slots").at("0").at("plantTree").empty()) << "written as the floor now stands";
  EXPECT_NE(prefs->GetString(SectionSettings::KEY_BoardData), stored);

  // Nothing changed since: the next save leaves the document as it is.
  const std::string written = prefs->GetString(SectionSettings::KEY_BoardData);
  // The document now holds the rewritten floor 3 and still has the two extra records, which must
  // not count as a difference that triggers another write.
  Restart();
  Board().Save();
  EXPECT_EQ(prefs->GetString(SectionSettings::KEY_BoardData), written);
}

}  // namespace
