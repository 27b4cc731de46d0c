#pragma once
// The real game scene (core objects, board, HUD, tab bar, shop) built on an in-memory store.
#include "MenuTestSupport.h"
#include "core/GameController.h"
#include "session/GameScene.h"
#include "platform/scene/GameObject.h"
#include "app/GameScreen.h"
#include "ui/Menu.h"
#include "ui/Tab.h"

class GameScreenTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    GameScene::Build();
    GameScreen::Build();
    Frames(2);
    ASSERT_NE(Tab::instance, nullptr);
    ASSERT_NE(Menu::instance, nullptr);
    tab = Tab::instance;
  }
  static GameObject* Find(const char* path) { return GameObject::FindAnywhere(path); }
  template <class T>
  static T* Get(const char* path) {
    GameObject* object = Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  static void SetCoins(double coins) {
    GameController::instance->currentCoin = 0;
    GameController::instance->AddCoin(coins);
  }

  Tab* tab = nullptr;
};
