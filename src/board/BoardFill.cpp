/*
 * Grows the board first and stops there when no types are given; otherwise it starts the unplanted
 * types, then opens and plants floor by floor.
 */
#include "board/BoardFill.h"

#include <memory>

#include "board/BoardItem.h"
#include "board/BoardItemSlot.h"
#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "economy/Tree.h"

void BoardFill::Fill(BoardManager& board, const std::vector<Tree*>& types, int floors, int levelIndex) {
  while (board.CurrentBoardCount() < floors) board.CreateNewBoardItem();
  if (types.empty()) return;
  for (Tree* type : types)
    if (!type->Unlocked()) type->Plant();
  // Runs on across floors: with three types, an empty first floor takes types 0, 1, 2, 0 and the
  // next begins with 1.
  size_t next = 0;
  for (const auto& floor : board.BoardItems()) {
    if (floor->LevelUnlocked() > levelIndex) continue;
    floor->UnLocked(true);
    for (BoardItemSlot& slot : floor->Slots()) {
      if (!slot.Looked()) continue;
      Tree* type = types[next++ % types.size()];
      slot.AddTree(std::make_shared<PlantTree>(type, type->Seed()));
    }
  }
}
