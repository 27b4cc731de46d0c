#pragma once
// What both cost programs measure of saving: the changes a save writes (a purchase on a floor,
// or on every floor) and the floor a save's figure is set against, a raw write and sync of as
// many bytes.
#include <cstddef>
#include <string>

namespace SaveMeasures {
// A purchase on floor `index`: its first tree gains (or loses) its bug mark, and the coins change.
// A new game's floors have no tree: only the coins change.
void ChangeFloor(int index);
void ChangeEveryFloor();
// Writing `bytes` to a file in `folder` and syncing it, median of `runs`, in milliseconds.
double RawWriteAndSyncMs(const std::string& folder, size_t bytes, int runs);
}  // namespace SaveMeasures
