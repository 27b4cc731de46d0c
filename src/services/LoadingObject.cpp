/*
 * Start launches a routine that waits, then switches to the game scene.
 */
#include "services/LoadingObject.h"

#include "platform/scene/SceneManager.h"

void LoadingObject::Start() { StartRoutine(LoadGameScene()); }

Routine LoadingObject::LoadGameScene() {
  co_await WaitForSeconds(ShowSeconds);
  SceneManager::LoadScene("GameScene");
}
