#include "app/GameScenes.h"

#include "app/GameScreen.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/prefs/SaveTransfer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiGallery.h"
#include "services/StartScene.h"
#include "session/GameScene.h"
#include "tutorial/view/TutorialScreen.h"
#include "ui/SaveTransferFlow.h"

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
  });

  // Export and import of the save ("dev export", "dev import") and the dump's "saves".
  SaveTransferFlow::RegisterForTheWholeRun();

  // The developer's gallery of every interface control, opened from a script.
  UiGallery::Register();
  ScriptCommands::Register("dev gallery", [](const std::vector<std::string>& args) -> std::string {
    if (!args.empty()) return "dev gallery takes no arguments";
    SceneManager::LoadScene(UiGallery::SceneName);
    return "";
  });
}
