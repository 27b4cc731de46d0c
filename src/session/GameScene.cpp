#include "session/GameScene.h"

#include <memory>

#include "core/GameConfigManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "session/Bootstrap.h"
#include "session/CoinAutosave.h"
#include "session/SessionTicker.h"

GameSession& GameScene::Build(GameSession::Seams seams) {
  // The configuration comes first: every formula reads it. The session's ticker and wallet exist
  // before Bootstrap creates the catalogues: timers restored while they load register with the
  // ticker at once, and binding artifact records announces the coin balance.
  if (!GameConfigManager::Instance) GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
  auto session = std::make_shared<GameSession>(seams);
  // The scene drops the session after its last object: views go before the models they show.
  Scene::Current().KeepUntilUnload(session);
  GameObject::Create("Excute")->AddComponent<SessionTicker>()->Host(session.get());
  GameObject::Create("GameController")->AddComponent<CoinAutosave>()->Host(session.get());
  GameObject::Create("Bootstrap")->AddComponent<Bootstrap>();
  return *session;
}
