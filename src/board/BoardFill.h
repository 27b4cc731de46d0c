#pragma once
// A board filled as a long game leaves it, for the developer's script command and the benchmarks:
// grown to a number of floors, every floor that the level allows unlocked, and every empty slot of
// an unlocked floor planted with a grown tree, the catalogue's types in turn.
#include <climits>
#include <vector>

class BoardManager;
class Tree;

class BoardFill {
 public:
  // Grows `board` to `floors` floors (it never shrinks), unlocks the floors whose level is at most
  // `levelIndex` (INT_MAX: every floor) and plants their empty slots. A type never planted starts
  // its first generation first, so that its trees can stand on the board. Nothing is paid.
  static void Fill(BoardManager& board, const std::vector<Tree*>& types, int floors, int levelIndex = INT_MAX);
};
