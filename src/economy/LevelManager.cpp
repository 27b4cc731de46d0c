/*
 * Exposes the player's level to scripts and state dumps while the object lives. The constructor
 * takes ownership of the level data before it registers the handlers, and the destructor takes
 * them out again. The handlers hold a bare `this`, so none may outlive the object. Script commands
 * answer with an empty string on success and a message otherwise.
 */
#include "economy/LevelManager.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/DecimalText.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"

LevelManager::LevelManager(std::unique_ptr<LevelData> data) : levelData(std::move(data)) { RegisterAutomation(); }

LevelManager::~LevelManager() { UnregisterAutomation(); }

void LevelManager::RegisterAutomation() {
  StateDump::Register("level", [this] {
    const Level& level = levelData->CurrentLevel();
    return nlohmann::json{{"index", level.Index()}, {"oxygen", level.CurrentOxigen()}, {"max", level.MaxOxigen()}};
  });
  ScriptCommands::Register("dev level", [this](const std::vector<std::string>& args) -> std::string {
    int index = 0;
    if (args.size() != 1) return "usage: dev level N";
    const std::string& text = args[0];
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // from_chars stops at the first character that is no digit, so the end must be checked too:
    // "12x" reads 12 but is refused.
    if (error != std::errc() || end != text.data() + text.size()) return "usage: dev level N";
    // JumpToLevel is reached only with 1..LevelMax.
    if (index < 1 || index > levelData->LevelMax())
      return fmt::format("level {} is outside 1..{}", index, levelData->LevelMax());
    levelData->JumpToLevel(index);
    return "";
  });
  // Fills the meter without the coins a production brings, so a script can level up on a
  // balance it knows.
  ScriptCommands::Register("dev oxygen", [this](const std::vector<std::string>& args) -> std::string {
    auto amount = args.size() == 1 ? DecimalText::Parse(args[0]) : std::nullopt;
    // An argument count other than one also ends here, as an empty optional.
    if (!amount || !std::isfinite(*amount) || *amount < 0) return "usage: dev oxygen N (N at least 0)";
    levelData->AddOxigen(*amount);
    return "";
  });
}

void LevelManager::UnregisterAutomation() {
  StateDump::Unregister("level");
  ScriptCommands::Unregister("dev level");
  ScriptCommands::Unregister("dev oxygen");
}
