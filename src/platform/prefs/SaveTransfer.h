#pragma once
// Export and import of the whole save as text (SaveText). An export is the store as last
// committed, after a durable commit of what is written. An import is checked whole before
// anything changes; the current game is then backed up, and the rows are queued: the game puts
// them in the store when it builds its scene again (ApplyQueued), after the running game has
// gone, so nothing of the old game can be written over them.
#include <optional>
#include <string>

#include "platform/prefs/StoreRows.h"

class SaveTransfer {
 public:
  struct Result {
    bool ok = false;
    std::string message;  // for the player
  };

  // The save as text; nullopt with the reason in *message.
  static std::optional<std::string> ExportText(std::string* message);
  static Result ExportToFile(const std::string& path);

  // Checks `text`, backs up the current game and queues the rows. On success the caller reloads
  // the game scene.
  static Result PrepareImport(const std::string& text);
  static Result PrepareImportFromFile(const std::string& path);
  static bool HasQueued();
  // Puts queued rows in the store and commits them; false when nothing was queued.
  static bool ApplyQueued();

  // The largest file an import reads.
  static constexpr size_t MaxFileBytes = 24 * 1024 * 1024;
};
