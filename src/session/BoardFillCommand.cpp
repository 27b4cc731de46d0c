/*
 * Checks the argument, the running managers and the floor range, and fills the board only when all
 * three pass. The returned string tells what went wrong, and an empty one means success. The fill
 * changes the live board, the save commits it, and only then is the scene loaded again.
 */
#include "session/BoardFillCommand.h"

#include <fmt/format.h>

#include <charconv>

#include "board/BoardData.h"
#include "board/BoardFill.h"
#include "board/BoardManager.h"
#include "economy/LevelManager.h"
#include "economy/TreeManager.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/scene/SceneManager.h"
#include "session/Bootstrap.h"
#include "session/GameScene.h"

void BoardFillCommand::RegisterForTheWholeRun() { ScriptCommands::Register(Name, &BoardFillCommand::Run); }

std::string BoardFillCommand::Run(const std::vector<std::string>& args) {
  constexpr const char* Usage = "usage: dev board FLOORS|max";
  if (args.size() != 1) return Usage;
  const std::string& text = args[0];
  int floors = 0;
  if (text != "max") {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), floors);
    // The whole argument must be one number: "12x" parses as 12 but stops early and gets the usage
    // line.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return Usage;
  }
  Bootstrap* bootstrap = Bootstrap::Instance();
  // Bootstrap creates the tree catalogue that the session hands to a new board, so no board is
  // asked for before Bootstrap exists.
  BoardManager* board = bootstrap ? BoardManager::Instance() : nullptr;
  TreeManager* trees = TreeManager::Instance();
  LevelManager* level = LevelManager::Instance();
  if (!board || !trees || !level) {
    const std::string note = ScriptCommands::NotReadyNote();
    return "'dev board' is not available yet" + (note.empty() ? std::string() : ": " + note);
  }
  // A start cuts a floor count beyond what the level lets a player open: never make one.
  const BoardData& data = board->GetBoardData();
  const int levelIndex = level->CurrentLevel().Index();
  const int most = BoardData::MostFloorsAtLevel(levelIndex, data.initialBoardCount, data.boardMax);
  if (text == "max") floors = most;
  // With a limit of 40, both 0 and 41 are refused and 40 passes; "max" goes through the same
  // check.
  if (floors < 1 || floors > most)
    return fmt::format("dev board: {} floors is outside 1..{}, the most a board holds at level {} (dev level "
                       "raises it)",
                       floors, most, levelIndex);
  BoardFill::Fill(*board, trees->Trees(), floors, levelIndex);
  bootstrap->SaveGame("dev board");
  SceneManager::LoadScene(GameScene::Name);
  return "";
}
