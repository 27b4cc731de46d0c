#include "app/GameScenes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/GameScreen.h"
#include "platform/app/TerminationSignals.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/prefs/SaveTransfer.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/UiGallery.h"
#include "services/LoadingObject.h"
#include "services/StartScene.h"
#include "session/BoardFillCommand.h"
#include "session/GameScene.h"
#include "tutorial/view/TutorialScreen.h"
#include "ui/SaveTransferFlow.h"

namespace {
// A script line that reaches for the game before its scene is up is told when it will be.
std::string GameSceneReadinessNote() {
  const std::string& scene = SceneManager::ActiveSceneName();
  if (scene == GameScene::Name) return "";
  if (scene != StartScene::Name) return "the game scene is not up (the scene '" + scene + "' is showing)";
  // The loading screen hands over after its seconds; a few frames more see the screen built.
  const double left = std::max(0.0, LoadingObject::ShowSeconds - Time::TotalTime());
  const std::string wait = fmt::format("{:.1f}", std::ceil((left + 0.1) * 10) / 10);
  return fmt::format("the game scene comes up {:g} s after the start, {} s from here; put 'wait {}' before this line",
                     LoadingObject::ShowSeconds, wait, wait);
}
}  // namespace

void RegisterGameScenes(GameSession::Seams seams) {
  // "Start" is the loading screen with the services that live for the whole run; it loads
  // "GameScene" when its two seconds are up.
  StartScene::Register();
  // The start-up wipe of an unfinished tutorial and "dev finish-tutorial", from the first line on.
  TutorialScreen::RegisterForTheWholeRun();
  // The game scene: its session and core objects first (configuration, timers, currencies,
  // catalogues), then the screen that shows them.
  SceneManager::Register(GameScene::Name, [seams] {
    SaveTransfer::ApplyQueued();  // an imported save, once the game it replaces has gone
    GameScene::Build(seams);
    GameScreen::Build();
    // The load ends when the board's model has loaded in the next frame and that frame is drawn.
    TerminationSignals::EndLoadAfterFrames(2);
  });

  // Export and import of the save ("dev export", "dev import") and the dump's "saves".
  SaveTransferFlow::RegisterForTheWholeRun();

  ScriptCommands::SetReadinessNote(&GameSceneReadinessNote);

  // The developer's gallery of every interface control, opened from a script.
  UiGallery::Register();
  ScriptCommands::Register("dev gallery", [](const std::vector<std::string>& args) -> std::string {
    if (!args.empty()) return "dev gallery takes no arguments";
    SceneManager::LoadScene(UiGallery::SceneName);
    return "";
  });

  // "dev board": the board of a long game, for long sessions and checks of a large board.
  BoardFillCommand::RegisterForTheWholeRun();
}
