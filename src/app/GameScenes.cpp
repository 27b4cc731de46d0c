#include "app/GameScenes.h"

#include "app/Backdrop.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "services/StartScene.h"

namespace {

// Stands in for the game's board and menus until their scene is wired here.
void BuildGamePlaceholder() {
  GameObject* root = GameObject::Create("GameScene");
  root->AddComponent<Backdrop>(Color::FromHex("#2E7D4F"), "Oxygrove");
}

}  // namespace

void RegisterGameScenes() {
  StartScene::Register();  // "Start": the loading screen and the run-long services
  SceneManager::Register("GameScene", BuildGamePlaceholder);
}
