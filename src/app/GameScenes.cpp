#include "app/GameScenes.h"

#include "app/Backdrop.h"
#include "core/GameScene.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "services/StartScene.h"

namespace {

// The game's objects, with a plain background until the board and menus are wired here.
void BuildGame() {
  GameScene::Build();
  GameObject::Create("Background")->AddComponent<Backdrop>(Color::FromHex("#2E7D4F"), "Oxygrove");
}

}  // namespace

void RegisterGameScenes() {
  StartScene::Register();  // "Start": the loading screen and the run-long services
  SceneManager::Register(GameScene::Name, BuildGame);
}
