#pragma once
// What the settings popup's save buttons and the scripts' "dev export FILE" / "dev import FILE"
// do: the save as text to the clipboard or a file, and back. A refused import changes nothing;
// an accepted one backs up the current game and reloads the game scene on the imported save.
// Every outcome is told to the player through SaveNotices.
#include <string>

class SaveTransferFlow {
 public:
  static void CopyToClipboard();
  static void PasteFromClipboard();
  // A file in the exports folder beside the save, named by the moment (UTC).
  static void SaveToFile();
  // The newest file of the exports folder.
  static void LoadNewestFile();

  static bool ExportToFile(const std::string& path);
  static bool ImportFromFile(const std::string& path);
  static bool ImportText(const std::string& text);

  // The script commands and the dump section "saves"; once, for the whole run.
  static void RegisterForTheWholeRun();
  static std::string ExportsFolder();
};
