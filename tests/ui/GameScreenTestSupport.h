/*
 * Brings up the whole game scene for a test and finds its objects by path. The base fixture's
 * session is dropped before the build, because the scene makes its own.
 */
#pragma once
// The real game scene (core objects, board, HUD, tab bar, shop) built on an in-memory store.
#include "MenuTestSupport.h"
#include "app/GameScreen.h"
#include "core/GameController.h"
#include "platform/scene/GameObject.h"
#include "session/GameScene.h"
#include "ui/Menu.h"
#include "ui/Tab.h"

class GameScreenTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    session.reset();
    GameScene::Build();
    GameScreen::Build();
    Frames(2);
    ASSERT_NE(Tab::Instance(), nullptr);
    ASSERT_NE(Menu::Instance(), nullptr);
    tab = Tab::Instance();
  }
  static GameObject* Find(const char* path) { return GameObject::FindAnywhere(path); }
  template <class T>
  static T* Get(const char* path) {
    GameObject* object = Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  static void SetCoins(double coins) {
    // Zeroed first, so that AddCoin starts from nothing and not from the current balance.
    GameController::Instance()->currentCoin = 0;
    GameController::Instance()->AddCoin(coins);
  }

  Tab* tab = nullptr;
};
