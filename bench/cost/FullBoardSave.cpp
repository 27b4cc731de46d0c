#include "FullBoardSave.h"

#include "../FullBoard.h"

#include <filesystem>
#include <memory>

#include "board/BoardItem.h"
#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "economy/Tree.h"
#include "economy/TreeManager.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/input/EventSystem.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenManager.h"
#include "session/Bootstrap.h"
#include "session/GameScene.h"
#include "tutorial/TutorialManager.h"

void FullBoardSave::Write(const std::string& dataDir, int floors) {
  Preferences::SetInstance(SqlitePreferences::Open(dataDir));
  TutorialManager::MarkFinishedInStore();
  GameScene::Build();
  if (floors > 0) FullBoard::Fill(floors);
  Bootstrap::Instance()->SaveGame();
  Engine::Instance().Reset();
  TweenManager::Clear();
  EventSystem::Reset();
  StateDump::Clear();
  ScriptCommands::Clear();
  Preferences::SetInstance(nullptr);
}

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
