#include "ui/OfflineEarningPrompt.h"

#include <algorithm>

#include "economy/OfflineEarning.h"
#include "platform/prefs/Preferences.h"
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
  if (offering.IsRunning() || OfferShown()) return;
  offering = StartRoutine(OfferWhenFree());
}

bool OfflineEarningPrompt::OfferShown() {
  BaseScene* scene = BaseScene::Instance();
  if (!scene) return false;
  const auto paths = scene->OpenPopupPaths();
  return std::find(paths.begin(), paths.end(), OfflineGoldPopUp::Path) != paths.end();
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
