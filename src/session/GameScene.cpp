#include "session/GameScene.h"

#include "session/Bootstrap.h"
#include "core/Excute.h"
#include "core/GameConfigManager.h"
#include "core/GameController.h"
#include "platform/scene/GameObject.h"

void GameScene::Build() {
  // The configuration comes first: every formula reads it. Timers restored while the catalogues
  // load register with Excute at once, and binding artifact records announces the coin balance,
  // so Excute and GameController exist before Bootstrap creates the catalogues.
  if (!GameConfigManager::Instance) GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
  GameObject::Create("Excute")->AddComponent<Excute>();
  GameObject::Create("GameController")->AddComponent<GameController>();
  GameObject::Create("Bootstrap")->AddComponent<Bootstrap>();
}
