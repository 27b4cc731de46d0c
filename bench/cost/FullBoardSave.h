#pragma once
// A save of a grown board written by the game's own classes, as a player's would be: the
// tutorial behind them, `floors` floors all open, every slot holding a grown tree (the tree
// types in turn), saved by the game's quit save into prefs.sqlite3 in `dataDir`. Zero floors
// writes the save of a new game.
#include <cstdint>
#include <string>

namespace FullBoardSave {
void Write(const std::string& dataDir, int floors);
// The store's size on disk (with its journal).
uint64_t StoreBytes(const std::string& dataDir);
}  // namespace FullBoardSave
