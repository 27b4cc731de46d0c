#include "ui/OfflineEarningPrompt.h"

#include "economy/OfflineEarning.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/GameObject.h"
#include "ui/BaseScene.h"
#include "ui/Menu.h"
#include "ui/OfflineGoldPopUp.h"

void OfflineEarningPrompt::Start() { Check(); }

void OfflineEarningPrompt::OnApplicationPause(bool paused) {
  OfflineEarning* offline = OfflineEarning::Instance();
  if (!offline) return;
  if (paused) offline->Save();
  else Check();
}

void OfflineEarningPrompt::OnApplicationQuit() {
  if (OfflineEarning* offline = OfflineEarning::Instance()) offline->Save();
  // The full save may have run before this: the moment of leaving is committed either way.
  Preferences::Instance().Flush(Preferences::Durability::Full);
}

void OfflineEarningPrompt::Check() {
  OfflineEarning* offline = OfflineEarning::Instance();
  if (!offline || offline->Check() <= 0) return;
  if (offering.IsRunning()) return;
  // An offer on screen and not yet taken shows what is owed now; one being taken is followed by
  // a new offer.
  if (OfflineGoldPopUp* shown = OpenOffer()) {
    shown->ShowAmount(offline->Pending());
    return;
  }
  offering = StartRoutine(OfferWhenFree());
}

OfflineGoldPopUp* OfflineEarningPrompt::OpenOffer() {
  BaseScene* scene = BaseScene::Instance();
  if (!scene) return nullptr;
  for (const auto& entry : scene->currentPopups) {
    GameObject* object = entry.Get();
    auto* popup = object ? object->GetComponent<OfflineGoldPopUp>() : nullptr;
    if (popup && !popup->received && !popup->IsClosing()) return popup;
  }
  return nullptr;
}

Routine OfflineEarningPrompt::OfferWhenFree() {
  co_await WaitForSeconds(DelayBeforeOffer);
  // Another popup first: the offer waits for it instead of being lost.
  co_await WaitUntil([] {
    BaseScene* scene = BaseScene::Instance();
    return Menu::Instance() && scene && !scene->HasPanel();
  });
  OfflineEarning* offline = OfflineEarning::Instance();
  if (!offline || offline->Pending() <= 0) co_return;
  Menu::Instance()->OpenPopup<OfflineGoldPopUp>(OfflineGoldPopUp::Path, [](OfflineGoldPopUp* popup) {
    OfflineEarning* owed = OfflineEarning::Instance();
    if (popup && owed) popup->OnOpen(owed->Pending());
  });
}
