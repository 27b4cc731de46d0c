#include "ui/LevelUpBonusPopUp.h"

#include "core/SavePoint.h"
#include "core/SectionSettings.h"
#include "core/StringExtension.h"
#include "core/TaskUtil.h"
#include "economy/IRatePromptCheck.h"
#include "economy/LevelManager.h"
#include "economy/OwedRewards.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/WorldCamera.h"
#include "services/AdsGameManager.h"
#include "services/AnalyticsEventName.h"
#include "services/AnalyticsService.h"
#include "services/SoundManager.h"
#include "ui/BaseButton.h"
#include "ui/FlyViewManager.h"
#include "ui/Menu.h"
#include "ui/UiBuild.h"

namespace {
constexpr int CountUpSteps = 10;

std::string EarningLabel(double amount) { return "<sprite=0> " + StringExtension::ToCurrency(amount); }

// The rating follow-up runs on a host that outlives the popup.
Component* FollowUpHost() {
  if (Menu::Instance()) return Menu::Instance();
  return FlyViewManager::Instance();
}
}  // namespace

void LevelUpBonusPopUp::OnOpen(double earning) {
  _x3Reward = false;
  _received = false;
  _isAllowClickButton = true;
  _earning = earning;
  if (auto* label = earningText.Get()) label->SetText(EarningLabel(earning));
  PlayHidePopup();
}

void LevelUpBonusPopUp::OnOpen(double earning, std::string owedKey) {
  // A bonus that is not owed (none was stored for it) flies and is credited as before.
  auto* owed = OwedRewards::Instance();
  _owedKey = owed && owed->IsOwed(owedKey) ? std::move(owedKey) : "";
  OnOpen(earning);
}

void LevelUpBonusPopUp::Collect() {
  if (_received) return;
  _received = true;
  FlyCoins(_earning);
  FadeOutAndClose();
}

void LevelUpBonusPopUp::OnWatchVideoX3Completed() {
  if (_received || !_isAllowClickButton) return;
  _isAllowClickButton = false;
  AdsGameManager* ads = AdsGameManager::Instance;
  if (!ads) {
    _isAllowClickButton = true;
    return;
  }
  Handle<LevelUpBonusPopUp> self(this);
  ads->WatchRewardedVideo(Callback<>(this,
                                     [self] {
                                       if (self) self->_isVideoCompleted = true;
                                     }),
                          Callback<>(this, [self] {
                            if (self) self->_isAllowClickButton = true;
                          }));
}

void LevelUpBonusPopUp::Update() {
  if (!_isVideoCompleted) return;
  _isVideoCompleted = false;
  _received = true;
  _x3Reward = true;
  // The tripled bonus is owed from the moment the video completed, whatever happens next.
  if (auto* owed = OwedRewards::Instance(); owed && owed->IsOwed(_owedKey)) {
    owed->Owe(_owedKey, OwedRewards::Currency::Coins, 3 * _earning);
    SavePoint::Request("tripled level-up bonus");
  }
  if (auto* button = x3Button.Get()) Tweens::KillTarget(button);
  if (SoundManager::instance) SoundManager::instance->PlayTxtX3();
  StartRoutine(CountUpAndCollect());
  if (AnalyticsService::instance)
    AnalyticsService::instance->SendLogEvent(AnalyticsEventName::WATCH_VIDEO_FOR_X3_LEVEL_UP_KEY);
}

Routine LevelUpBonusPopUp::CountUpAndCollect() {
  for (int k = 1; k <= CountUpSteps; ++k) {
    if (auto* label = earningText.Get()) label->SetText(EarningLabel(_earning + (2 * _earning / CountUpSteps) * k));
    co_await WaitForSeconds(timeTextAnim);
  }
  FlyCoins(3 * _earning);
  FadeOutAndClose();
  PlaySoundCollectOxy();
}

void LevelUpBonusPopUp::FlyCoins(double amount) {
  FlyViewManager* flyer = FlyViewManager::Instance();
  if (!flyer) {
    // Nothing to fly it with: the owed bonus is paid at once.
    Log::Error("No fly manager: the level-up bonus is paid without its flight");
    if (auto* owed = OwedRewards::Instance()) owed->Pay(_owedKey, amount);
    return;
  }
  if (Menu* menu = Menu::Instance()) {
    flyer->StoreSth(menu->coinFlyTargetText.Get());
    flyer->SetTargetTran(menu->coinFlyTargetObject.Get());
  }
  flyer->FlyObjParent(&flyer->Owner());
  flyer->Collect(amount, WorldCamera::CanvasToWorld(Owner().Transform().Position()), ObjectFlyType::Coin, nullptr,
                 _owedKey);
}

void LevelUpBonusPopUp::FadeOutAndClose() {
  Popup::FadeOutAndClose(waitTimeBeforeFade, fadeTime, [this] {
    if (Component* host = FollowUpHost())
      TaskUtil::Schedule(
          host,
          [] {
            if (!SectionSettings::GetBool(RateShowKey, true)) return;
            if (auto* check = IRatePromptCheck::Instance()) check->CheckAndShowRatePopup();
          },
          fadeTime);
    PlayHidePopup();
  });
}

void LevelUpBonusPopUp::PlaySoundCollectOxy() {
  if (SoundManager::instance) SoundManager::instance->PlayCollectOxy();
}

void LevelUpBonusPopUp::PlaySoundButtonTap() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
}

void LevelUpBonusPopUp::PlayHidePopup() {
  if (SoundManager::instance) SoundManager::instance->PlayShowHidePopup();
}

namespace {
GameObject* BuildLevelUpBonusPopup(GameObject* parent) {
  GameObject* root = UiBuild::Place("LevelUpBonusPopup", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {900, 980});
  auto* popup = root->AddComponent<LevelUpBonusPopUp>();
  UiBuild::Art(root, "ui/popup_frame");

  GameObject* header = UiBuild::Place("header", root, {0.5f, 1}, {0.5f, 0.5f}, {0, -20}, {700, 170});
  UiBuild::Art(header, "ui/popup_header");
  UiBuild::Caption(header, "Level up!", 84);

  const int level = LevelManager::Instance()->CurrentLevel().Index();
  GameObject* reached = UiBuild::Place("reachedText", root, {0.5f, 1}, {0.5f, 1}, {0, -150}, {780, 100});
  UiBuild::Text(reached, "You reached level " + std::to_string(level), 56);

  GameObject* oxygen = UiBuild::Place("icon", root, {0.5f, 1}, {0.5f, 1}, {0, -260}, {220, 220});
  UiBuild::Art(oxygen, "icons/level_up", true);

  GameObject* earning = UiBuild::Place("earningText", root, {0.5f, 1}, {0.5f, 1}, {0, -500}, {800, 130});
  popup->earningText = UiBuild::Text(earning, "", 96);

  GameObject* collect = UiBuild::Place("collectButton", root, {0.5f, 0}, {0.5f, 0}, {-205, 70}, {360, 170});
  Handle<LevelUpBonusPopUp> self(popup);
  auto* collectPress = collect->AddComponent<BaseButton>();
  UiBuild::MakeButton(collect, "ui/button_green", nullptr);
  UiBuild::Caption(collect, "Collect", 64);
  collectPress->completedAnimCallback = [self] {
    if (!self) return;
    self->PlaySoundCollectOxy();
    self->Collect();
  };

  GameObject* x3 = UiBuild::Place("x3Button", root, {0.5f, 0}, {0.5f, 0}, {205, 70}, {360, 170});
  popup->x3Button = x3;
  auto* x3Press = x3->AddComponent<BaseButton>();
  UiBuild::MakeButton(x3, "ui/button_purple", nullptr);
  GameObject* videoIcon = UiBuild::Place("video", x3, {0, 0.5f}, {0, 0.5f}, {40, 6}, {100, 100});
  UiBuild::Art(videoIcon, "icons/video", true)->SetRaycastTarget(false);
  GameObject* x3Label = UiBuild::Place("label", x3, {0, 0}, {0, 0}, {130, 0}, {210, 170});
  UiBuild::Text(x3Label, "x3", 80, Color::White());
  x3Press->completedAnimCallback = [self] {
    if (!self) return;
    self->OnWatchVideoX3Completed();
  };
  return root;
}
}  // namespace

void LevelUpBonusPopUp::RegisterTemplate() { Resources::RegisterTemplate(Path, BuildLevelUpBonusPopup); }
