#pragma once
// Where a slot stands on the board: its floor and its position on that floor.
class BoardIndex {
 public:
  int boardItemIndex = 0;
  int BoardItemSlotIndex = 0;
};
