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
  // A panel without its popup would drop the request and leave the flag set for good, the key
  // dead: it counts as an open popup.
  if (!scene || !menu || !scene->currentPopups.empty() || scene->HasPanel()) {
    Log::Info("Return");
    return;
  }
  isShowPopup = true;
  menu->OpenPopup<ExitPopup>(ExitPopup::Path, [](ExitPopup* popup) {
    if (popup) popup->OnOpen();
  });
}
