#include "app/GameScenes.h"

#include "app/Backdrop.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace {

// The scene the game opens with.
void BuildStart() {
  GameObject* root = GameObject::Create("Start");
  root->AddComponent<Backdrop>(Color::FromHex("#2E7D4F"), "Oxygrove");
}

}  // namespace

void RegisterGameScenes() { SceneManager::Register("Start", BuildStart); }
