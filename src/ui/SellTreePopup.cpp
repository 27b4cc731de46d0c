#include "ui/SellTreePopup.h"

#include "core/GameController.h"
#include "core/StringExtension.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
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
}  // namespace

Label* SellTreePopup::EarningText() const { return earningText.Get(); }

void SellTreePopup::OnOpen(double earning) {
  _x3Reward = false;
  _received = false;
  _isAllowClickButton = true;
  _earning = earning;
  if (auto* label = earningText.Get()) label->SetText(EarningLabel(earning));
  PlayHidePopup();
}

void SellTreePopup::Collect() {
  if (_received) return;
  _received = true;
  FlyCoins(_earning);
  AnimClose();
}

void SellTreePopup::OnWatchVideoX3Completed() {
  if (_received || !_isAllowClickButton) return;
  _isAllowClickButton = false;
  AdsGameManager* ads = AdsGameManager::Instance;
  if (!ads) {
    _isAllowClickButton = true;
    return;
  }
  Handle<SellTreePopup> self(this);
  ads->WatchRewardedVideo(Callback<>(this,
                                     [self] {
                                       if (self) self->_isVideoCompleted = true;
                                     }),
                          Callback<>(this, [self] {
                            if (self) self->_isAllowClickButton = true;
                          }));
}

void SellTreePopup::Update() {
  if (!_isVideoCompleted) return;
  _isVideoCompleted = false;
  _received = true;
  _x3Reward = true;
  // The reward is owed now: paid and stored before the counting starts.
  PayTripling();
  if (auto* button = x3Button.Get()) Tweens::KillTarget(button);
  Handle<SellTreePopup> self(this);
  ChangedText([self] {
    if (!self) return;
    self->FlyCoins(3 * self->_earning);
    self->AnimClose();
    self->PlaySoundCollectOxy();
  });
  if (AnalyticsService::instance) AnalyticsService::instance->SendLogEvent(AnalyticsEventName::WATCH_VIDEO_SELLTREE);
}

void SellTreePopup::PayTripling() {
  GameController* wallet = GameController::Instance();
  if (!wallet) {
    Log::Error("No wallet: the tripled sale is lost");
    return;
  }
  wallet->AddCoin(2 * _earning);
  wallet->Save();
  if (!Preferences::Instance().Flush(Preferences::Durability::Full))
    Log::Error("Tripled sale: the store did not commit");
}

void SellTreePopup::ChangedText(std::function<void()> callback) {
  if (SoundManager::instance) SoundManager::instance->PlayTxtX3();
  StartRoutine(CountUp(std::move(callback)));
}

Routine SellTreePopup::CountUp(std::function<void()> callback) {
  for (int k = 1; k <= CountUpSteps; ++k) {
    if (auto* label = earningText.Get()) label->SetText(EarningLabel(_earning + (2 * _earning / CountUpSteps) * k));
    co_await WaitForSeconds(timeTextAnim);
  }
  if (callback) callback();
}

void SellTreePopup::FlyCoins(double amount) {
  FlyViewManager* flyer = FlyViewManager::Instance();
  if (!flyer) return;
  if (Menu* menu = Menu::Instance()) {
    flyer->StoreSth(menu->coinFlyTargetText.Get());
    flyer->SetTargetTran(menu->coinFlyTargetObject.Get());
  }
  flyer->FlyObjParent(&flyer->Owner());
  flyer->ShowPaid(amount, WorldCamera::CanvasToWorld(Owner().Transform().Position()), ObjectFlyType::Coin, nullptr);
}

void SellTreePopup::AnimClose() {
  Popup::FadeOutAndClose(waitTimeBeforeFade, fadeTime, [this] { PlayHidePopup(); });
}

void SellTreePopup::PlaySoundCollectOxy() {
  if (SoundManager::instance) SoundManager::instance->PlayCollectOxy();
}

void SellTreePopup::PlaySoundButtonTap() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
}

void SellTreePopup::PlayHidePopup() {
  if (SoundManager::instance) SoundManager::instance->PlayShowHidePopup();
}

namespace {
GameObject* BuildSellTreePopup(GameObject* parent) {
  GameObject* root = UiBuild::Place("SellTreePopup", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {900, 900});
  auto* popup = root->AddComponent<SellTreePopup>();
  UiBuild::Art(root, "ui/popup_frame");

  GameObject* header = UiBuild::Place("header", root, {0.5f, 1}, {0.5f, 0.5f}, {0, -20}, {700, 170});
  UiBuild::Art(header, "ui/popup_header");
  UiBuild::Caption(header, "Tree sold", 84);

  GameObject* said = UiBuild::Place("soldText", root, {0.5f, 1}, {0.5f, 1}, {0, -150}, {780, 100});
  UiBuild::Text(said, "Your tree fetched", 56);

  GameObject* icon = UiBuild::Place("icon", root, {0.5f, 1}, {0.5f, 1}, {0, -260}, {200, 200});
  UiBuild::Art(icon, "icons/coin", true);

  GameObject* earning = UiBuild::Place("earningText", root, {0.5f, 1}, {0.5f, 1}, {0, -480}, {800, 130});
  popup->earningText = UiBuild::Text(earning, "", 96);

  Handle<SellTreePopup> self(popup);
  GameObject* collect = UiBuild::Place("collectButton", root, {0.5f, 0}, {0.5f, 0}, {-205, 70}, {360, 170});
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

void SellTreePopup::RegisterTemplate() { Resources::RegisterTemplate(Path, BuildSellTreePopup); }
