/*
 * Leaves the writing of the save to FullBoard, and sums the sizes of the SQLite file and its
 * write-ahead log, counting an absent file as nothing.
 */
#include "FullBoardSave.h"

#include "../FullBoard.h"

#include <filesystem>

void FullBoardSave::Write(const std::string& dataDir, int floors) { FullBoard::WriteSave(dataDir, floors); }

uint64_t FullBoardSave::StoreBytes(const std::string& dataDir) {
  uint64_t bytes = 0;
  for (const char* suffix : {"", "-wal"}) {
    std::error_code error;
    const auto size =
        std::filesystem::file_size(std::filesystem::path(dataDir) / (std::string("prefs.sqlite3") + suffix), error);
    if (!error) bytes += size;
  }
  return bytes;
}
