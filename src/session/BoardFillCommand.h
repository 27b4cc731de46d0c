#pragma once
// The script command "dev board FLOORS|max": the board of a long game in one line, for long sessions
// and checks of a large board. It fills the board (BoardFill), saves the game and builds the game
// scene again on the save, so that every view and countdown starts from the filled board.
#include <string>
#include <vector>

class BoardFillCommand {
 public:
  static constexpr const char* Name = "dev board";
  // For the whole run: before the game scene is up the command says so.
  static void RegisterForTheWholeRun();
  static std::string Run(const std::vector<std::string>& args);
};
