/*
 * Takes the save out as text or as a file, and brings one in through two separate steps. An export
 * flushes the store and then reads the rows back from the store file. An import is decoded, the
 * current game is backed up and the new rows are queued, while the values in the store stay as
 * they are. ApplyQueued later puts the queued rows into the store. The queue holds one import, and
 * a later one replaces it.
 */
#include "platform/prefs/SaveTransfer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SaveText.h"
#include "platform/prefs/StoreBackups.h"
#include "platform/time/DateTime.h"

namespace {
std::optional<StoreRows::Rows>& Queued() {
  static std::optional<StoreRows::Rows> rows;
  return rows;
}

SaveTransfer::Result Failure(std::string message) { return {false, std::move(message)}; }
}  // namespace

std::optional<std::string> SaveTransfer::ExportText(std::string* message) {
  StoreBackups* backups = StoreBackups::Instance();
  if (!backups) {
    *message = "The save cannot be exported: this game keeps no save file.";
    return std::nullopt;
  }
  // The rows come from the file, not from memory, so changes not yet flushed would be missing from
  // the export.
  if (!Preferences::Instance().Flush(Preferences::Durability::Full)) {
    *message = "The save cannot be exported: it could not be written first.";
    return std::nullopt;
  }
  std::string reason;
  auto rows = StoreRows::ReadFile(backups->StoreFile(), &reason);
  if (!rows) {
    Log::Error("SaveTransfer: cannot read the store for an export: {}", reason);
    *message = "The save cannot be exported: it could not be read.";
    return std::nullopt;
  }
  return SaveText::Encode(*rows, DateTime::UtcNow().ToIso8601() + "Z");
}

SaveTransfer::Result SaveTransfer::ExportToFile(const std::string& path) {
  std::string message;
  auto text = ExportText(&message);
  if (!text) return Failure(message);
  std::error_code error;
  const auto folder = std::filesystem::path(path).parent_path();
  // A failure here is not looked at: it shows when the file below cannot be opened.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  // Written beside and renamed over, so a kill leaves the old file or the new one, never half.
  const std::string partial = path + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << *text << "\n";
    // Closing writes out what is still buffered, so a full disk shows in the test below.
    out.close();
    if (!out) {
      std::filesystem::remove(partial, error);
      Log::Error("SaveTransfer: cannot write {}", partial);
      return Failure("The save could not be written to " + path + ".");
    }
  }
  std::filesystem::rename(partial, path, error);
  if (error) {
    std::filesystem::remove(partial, error);
    return Failure("The save could not be written to " + path + ".");
  }
  Log::Info("SaveTransfer: the save is exported to {}", path);
  return {true, "The save is written to " + path + "."};
}

SaveTransfer::Result SaveTransfer::PrepareImport(const std::string& text) {
  SaveText::Refusal refusal;
  auto decoded = SaveText::Decode(text, &refusal);
  if (!decoded) {
    Log::Warning("SaveTransfer: an import is refused: {}", refusal.message);
    return Failure(refusal.message + " Your game is unchanged.");
  }
  StoreBackups* backups = StoreBackups::Instance();
  if (!backups) return Failure("A save cannot be imported: this game keeps no save file.");
  // The current game first, so the import can be undone from the backups.
  if (!Preferences::Instance().Flush(Preferences::Durability::Full) || !backups->TakeNow(DateTime::UtcNow()))
    return Failure("The current game could not be backed up, so nothing was imported. Your game is unchanged.");
  // Set last, so a failure above leaves an import queued earlier as it was.
  Queued() = std::move(decoded->rows);
  Log::Info("SaveTransfer: an import of a save exported at {} is queued", decoded->exportedAt);
  // The moment comes from outside: only a date of the form YYYY-MM-DD is shown.
  const std::string date = decoded->exportedAt.substr(0, 10);
  // A moment of 2026-12-24T11:00:00Z gives " from 2026-12-24"; an empty one leaves the date out of
  // the sentence.
  const bool isDate = date.size() == 10 && date.find_first_not_of("0123456789-") == std::string::npos;
  std::string from = isDate ? " from " + date : "";
  return {true, "The save" + from + " is loaded. Your previous game is kept in the backups."};
}

SaveTransfer::Result SaveTransfer::PrepareImportFromFile(const std::string& path) {
  std::error_code error;
  // The size is asked before reading, so a huge file is not loaded; a missing file gives an error
  // here.
  const auto size = std::filesystem::file_size(path, error);
  if (error) return Failure("There is no save file at " + path + ". Your game is unchanged.");
  if (size > MaxFileBytes) return Failure("This file is too large to be a save. Your game is unchanged.");
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A file that cannot be opened is caught here. An empty file passes, and PrepareImport refuses
  // its empty text.
  if (!in && !in.eof()) return Failure("The file " + path + " cannot be read. Your game is unchanged.");
  return PrepareImport(text.str());
}

bool SaveTransfer::HasQueued() { return Queued().has_value(); }

bool SaveTransfer::ApplyQueued() {
  if (!Queued()) return false;
  Preferences& store = Preferences::Instance();
  StoreRows::ReplaceAll(store, *Queued());
  // Emptied before the flush, so an import is applied once even if the commit fails. The result
  // true tells that one was applied, not that it is on disk.
  Queued().reset();
  if (!store.Flush(Preferences::Durability::Full)) Log::Error("SaveTransfer: the imported save did not commit");
  else Log::Info("SaveTransfer: the imported save is in the store");
  return true;
}
