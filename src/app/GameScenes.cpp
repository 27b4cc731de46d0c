#include "app/GameScenes.h"

#include "core/GameScene.h"
#include "platform/scene/SceneManager.h"
#include "services/StartScene.h"
#include "ui/GameScreen.h"

namespace {
// The game scene: the core objects first (configuration, timers, currencies, catalogues), then
// the screen that shows them.
void BuildGameScene() {
  GameScene::Build();
  GameScreen::Build();
}
}  // namespace

void RegisterGameScenes() {
  // "Start" is the loading screen with the services that live for the whole run; it loads
  // "GameScene" when its two seconds are up.
  StartScene::Register();
  SceneManager::Register(GameScene::Name, BuildGameScene);
}
