// The board saves its floors' records as text printed straight from the floors: the text must be
// byte for byte what the record objects print, and the stored document must read back to the
// same board.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "board/BoardItem.h"
#include "board/BoardManager.h"
#include "core/PersistentDataStorage.h"
#include "core/SectionSettings.h"
#include "economy/EconomyTestWorld.h"

namespace {

// The reference side of the comparison: the floor first makes its record objects, and the general
// record writer prints them.
std::string RecordObjectText(BoardItem& floor) {
  std::string text;
  RecordTextWriter out(text);
  PersistentFields::WriteRecord(floor.GetPersistentData().get(), out);
  return text;
}

// The side under test: the floor prints itself into the same kind of writer, with no record object
// made here. Both helpers return the bare text, so a difference of one byte shows.
std::string StraightText(const BoardItem& floor) {
  std::string text;
  RecordTextWriter out(text);
  floor.WriteRecordText(out);
  return text;
}

class BoardRecordTextTest : public EconomyTestWorld {
 protected:
  void SetUp() override {
    EconomyTestWorld::SetUp();
    session->CreateTreeCatalogue();
  }
  BoardManager& Board() { return *BoardManager::Instance(); }
  Tree& Type(int index) { return *TreeManager::Instance()->Trees()[index]; }
  BoardItemSlot& SlotAt(int floor, int slot) { return Board().BoardItems()[floor]->Slots()[slot]; }
};

TEST_F(BoardRecordTextTest, AFloorPrintsTheTextOfTheRecordItWouldMake) {
  Tree& oak = Type(0);
  Tree& pine = Type(2);
  oak.Plant();
  pine.Plant();
  struct Case {
    const char* name;
    // Changes a newly made floor into the state that the case's name describes.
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
         // Adding first and then removing gives this slot a different history from the untouched
         // slots of the first case.
         floor.Slots()[1].RemoveTree();
       }},
      {"a negative generation",
       [&](BoardItem& floor) { floor.Slots()[2].AddTree(std::make_shared<PlantTree>(&oak, -3)); }},
      {"slots out of their key order",
       [&](BoardItem& floor) {
         // Slot 0 now has key 12 while slot 1 keeps a lower one, so the order of the slots is no
         // longer the order of their keys. A floor that printed its slots simply in array order
         // would differ from the record.
         floor.Slots()[0].Index(12);
         floor.Slots()[2].Index(3);
         floor.Slots()[1].AddTree(std::make_shared<PlantTree>(&pine, 2));
       }},
      {"two slots of one key (the last is the record's)",
       [&](BoardItem& floor) {
         floor.Slots()[1].Index(2);
         // Slot 2 is the later of the two slots with key 2, and it holds the tree. Printing the
         // earlier slot would lose the tree from the text.
         floor.Slots()[2].AddTree(std::make_shared<PlantTree>(&oak, 4));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new floor for each case, so that no change carries over into the next. It is built here
    // and not through CreateNewBoardItem.
    BoardItem floor(11, &Board());
    c.shape(floor);
    EXPECT_EQ(StraightText(floor), RecordObjectText(floor));
  }
}

// Every floor changed, saved, then the board started again: the same floors, and the stored
// document is the one the record objects print.
TEST_F(BoardRecordTextTest, ASaveOfEveryFloorChangedReadsBackTheSameBoard) {
  Tree& oak = Type(0);
  Tree& pine = Type(2);
  oak.Plant();
  pine.Plant();
  for (int i = 0; i < 2; ++i) Board().CreateNewBoardItem();  // the most floors level 0 keeps
  // Puts the unchanged floors in the store first, so the second save has to replace records that
  // are already there.
  Board().Save();
  const auto& floors = Board().BoardItems();
  for (size_t i = 0; i < floors.size(); ++i) {
    floors[i]->UnLocked(i % 3 != 0);
    // The remainders vary slot, type and generation from floor to floor. Floor 0 gets a pine of
    // generation 0 in slot 0, floor 1 an oak of generation 1 in slot 1, floor 2 a pine of
    // generation 2 in slot 2. The second tree goes one slot further and wraps round, so on floor 3
    // it lands in slot 0.
    floors[i]->Slots()[i % 4].AddTree(std::make_shared<PlantTree>(i % 2 ? &oak : &pine, static_cast<int>(i % 3)));
    floors[i]->Slots()[(i + 1) % 4].AddTree(std::make_shared<PlantTree>(&oak, 1));
    floors[i]->Slots()[(i + 1) % 4].GetPlantTree()->AddBug(i % 2 == 0);
  }
  Board().Save();

  PersistentDataStorage::DataMap records;
  std::vector<std::string> expected;
  for (const auto& floor : floors) {
    records[floor->Key()] = floor->GetPersistentData();
    // The texts are taken before the restart and kept in floor order, because afterwards the
    // board's floors are compared by index.
    expected.push_back(RecordObjectText(*floor));
  }
  EXPECT_EQ(prefs->GetString(SectionSettings::KEY_BoardData), PersistentDataStorage::WriteDocument(records));

  Restart();
  const auto& again = Board().BoardItems();
  // Stops the test on a different floor count, since the loop below indexes `expected` by the new
  // board's floors.
  ASSERT_EQ(again.size(), expected.size());
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(RecordObjectText(*again[i]), expected[i]) << "floor " << i;
}

}  // namespace
