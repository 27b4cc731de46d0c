#include "ui/CheckQuitGame.h"

#include "platform/input/BackKey.h"
#include "platform/log/Log.h"
#include "ui/BaseScene.h"
#include "ui/ExitPopup.h"
#include "ui/Menu.h"

void CheckQuitGame::Awake() {
  BindInstance(this);
  backKeyListener = BackKey::AddListener([this] { OnBackKey(); });
}

void CheckQuitGame::OnDestroy() {
  BackKey::RemoveListener(backKeyListener);
  backKeyListener = -1;
  UnbindInstance(this);
}

void CheckQuitGame::OnBackKey() {
  if (isShowPopup || !IsActiveAndEnabled()) return;
  BaseScene* scene = BaseScene::Instance();
  Menu* menu = Menu::Instance();
  // A panel left by a popup that is fading out would drop the request, and the flag would then
  // keep the key dead: such a moment counts as a popup being open.
  if (!scene || !menu || !scene->currentPopups.empty() || scene->HasPanel()) {
    Log::Info("Return");
    return;
  }
  isShowPopup = true;
  menu->OpenPopup<ExitPopup>(ExitPopup::Path, [](ExitPopup* popup) {
    if (popup) popup->OnOpen();
  });
}
