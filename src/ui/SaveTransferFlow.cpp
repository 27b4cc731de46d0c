/*
 * Moves the save out of the game and back in, as text through the clipboard or a file. The export
 * and import calls first write the running game to the store, then let SaveTransfer do the work,
 * and post its message to SaveNotices. The two ExportToFile/ImportFromFile calls and ImportText
 * share one ending, which reloads the game scene after an accepted import. The player's file
 * buttons only choose a path and pass it on to the same calls the script commands use.
 */
#include "ui/SaveTransferFlow.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/device/Clipboard.h"
#include "platform/log/Log.h"
#include "platform/prefs/SaveTransfer.h"
#include "platform/prefs/StoreBackups.h"
#include "platform/scene/SceneManager.h"
#include "session/Bootstrap.h"
#include "session/GameScene.h"
#include "ui/SaveNotices.h"

namespace fs = std::filesystem;

namespace {
// What the models hold now goes into the store first, so an export or the backup before an
// import has the game as it stands.
void WriteCurrentGame() {
  // With no bootstrap there is no running game to write, and the store is taken as it stands.
  if (Bootstrap* bootstrap = Bootstrap::Instance()) bootstrap->SaveGame();
}

// The message is posted before the scene load and for failures too; the load happens only when an
// import was accepted, so a refused one leaves the scene running.
bool Finish(const SaveTransfer::Result& result, bool reload) {
  SaveNotices::Post(result.message);
  if (result.ok && reload) SceneManager::LoadScene(GameScene::Name);
  return result.ok;
}

// Built afresh for each dump. Values that do not exist are written as null rather than left out,
// so a script finds the same keys every time. Taking front() as the newest backup relies on List()
// giving the newest first.
nlohmann::json SavesSection() {
  nlohmann::json section = nlohmann::json::object();
  StoreBackups* backups = StoreBackups::Instance();
  const auto entries = backups ? backups->List() : std::vector<StoreBackups::Entry>{};
  section["backups"] = entries.size();
  section["newestBackup"] = entries.empty() ? nlohmann::json() : nlohmann::json(entries.front().takenAt.ToIso8601());
  const auto restored = StoreBackups::LastRestore();
  section["restoredFrom"] = restored ? nlohmann::json(restored->ToIso8601()) : nlohmann::json();
  section["lastMessage"] = SaveNotices::LastMessage();
  section["pendingMessages"] = SaveNotices::Pending().size();
  return section;
}
}  // namespace

// An empty result means there is no backup service and so no known store file; callers check for
// it. A store file at data/game.db gives data/exports. The folder is not created here.
std::string SaveTransferFlow::ExportsFolder() {
  StoreBackups* backups = StoreBackups::Instance();
  if (!backups) return "";
  return (fs::path(backups->StoreFile()).parent_path() / "exports").string();
}

void SaveTransferFlow::CopyToClipboard() {
  WriteCurrentGame();
  std::string message;
  // On failure ExportText returns nothing and the reason is in the message.
  auto text = SaveTransfer::ExportText(&message);
  if (!text) {
    SaveNotices::Post(message);
    return;
  }
  if (!Clipboard::SetText(*text)) {
    SaveNotices::Post("Your save could not be copied to the clipboard.");
    return;
  }
  SaveNotices::Post("Your save is copied to the clipboard. Keep it somewhere safe; paste it back with \"Paste save\".");
}

void SaveTransferFlow::PasteFromClipboard() {
  const std::string text = Clipboard::Text();
  // An empty clipboard stops here, before the current game is written or a backup is considered.
  if (text.empty()) {
    SaveNotices::Post("The clipboard holds no save. Your game is unchanged.");
    return;
  }
  ImportText(text);
}

void SaveTransferFlow::SaveToFile() {
  const std::string folder = ExportsFolder();
  if (folder.empty()) {
    SaveNotices::Post("The save cannot be exported: this game keeps no save file.");
    return;
  }
  // The stamp is in UTC, so a change of time zone does not upset the order of names that
  // LoadNewestFile depends on.
  ExportToFile((fs::path(folder) / ("oxygrove-save-" + StoreBackups::FileStamp(DateTime::UtcNow()) + ".txt")).string());
}

void SaveTransferFlow::LoadNewestFile() {
  const std::string folder = ExportsFolder();
  std::vector<fs::path> files;
  // Opening the folder with an error code makes a missing exports folder an empty listing instead
  // of an exception, so it ends in the message below.
  std::error_code error;
  if (!folder.empty())
    for (const auto& item : fs::directory_iterator(folder, error))
      if (item.is_regular_file(error) && item.path().extension() == ".txt") files.push_back(item.path());
  if (files.empty()) {
    SaveNotices::Post("There is no exported save in " + (folder.empty() ? "the exports folder" : folder) +
                      ". Your game is unchanged.");
    return;
  }
  // The names hold the moment, so the last by name is the newest.
  ImportFromFile(std::max_element(files.begin(), files.end())->string());
}

bool SaveTransferFlow::ExportToFile(const std::string& path) {
  WriteCurrentGame();
  return Finish(SaveTransfer::ExportToFile(path), false);
}

bool SaveTransferFlow::ImportFromFile(const std::string& path) {
  WriteCurrentGame();
  // True means the import was accepted and the scene load asked for.
  return Finish(SaveTransfer::PrepareImportFromFile(path), true);
}

bool SaveTransferFlow::ImportText(const std::string& text) {
  WriteCurrentGame();
  return Finish(SaveTransfer::PrepareImport(text), true);
}

void SaveTransferFlow::RegisterForTheWholeRun() {
  ScriptCommands::Register("dev export", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1) return "dev export takes a file name";
    // ExportToFile has just posted its result, so the last message is the reason for this failure.
    if (!ExportToFile(args[0])) return "dev export: " + SaveNotices::LastMessage();
    return "";
  });
  // A refused import is an outcome to check (saves.lastMessage), not a script error.
  ScriptCommands::Register("dev import", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1) return "dev import takes a file name";
    ImportFromFile(args[0]);
    return "";
  });
  StateDump::Register("saves", SavesSection);
}
