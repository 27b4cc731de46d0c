#pragma once
// The running session's board grown to `floors` floors, every floor unlocked and every slot
// planted with a grown tree, the tree types taken in turn.
#include <memory>
#include <vector>

#include "board/BoardItem.h"
#include "board/BoardItemSlot.h"
#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "economy/Tree.h"
#include "economy/TreeManager.h"

inline void FillFullBoard(int floors) {
  BoardManager* board = BoardManager::Instance();
  while (board->CurrentBoardCount() < floors) board->CreateNewBoardItem();
  const std::vector<Tree*>& types = TreeManager::Instance()->Trees();
  for (Tree* type : types) type->Plant();  // generation 1 at level 1: grown, producing
  int n = 0;
  for (const auto& floor : board->BoardItems()) {
    floor->UnLocked(true);
    for (BoardItemSlot& slot : floor->Slots()) {
      Tree* type = types[n++ % types.size()];
      slot.AddTree(std::make_shared<PlantTree>(type, type->Seed()));
    }
  }
}
