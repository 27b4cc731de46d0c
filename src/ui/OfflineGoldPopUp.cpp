#include "ui/OfflineGoldPopUp.h"

#include "core/GameConfigManager.h"
#include "core/StringExtension.h"
#include "economy/OfflineEarning.h"
#include "economy/OfflineReceipt.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/WorldCamera.h"
#include "services/AdsGameManager.h"
#include "services/AnalyticsEventName.h"
#include "services/AnalyticsService.h"
#include "services/SoundManager.h"
#include "ui/FlyViewManager.h"
#include "ui/Menu.h"
#include "ui/PopupBuild.h"
#include "ui/UiBuild.h"

namespace {
constexpr int CountUpSteps = 10;

std::string EarningLabel(double amount) { return "<sprite=0> " + StringExtension::ToCurrency(amount); }

// What is owed, paid `times` over; 0 when nothing is owed any more.
double PayOwed(int times) {
  OfflineEarning* offline = OfflineEarning::Instance();
  return offline ? offline->Collect(times) : 0.0;
}
}  // namespace

void OfflineGoldPopUp::OnOpen(double amount) {
  received = false;
  PlayHidePopup();
  ShowAmount(amount);
  Log::Info("Show Offline Gold Popup");
}

void OfflineGoldPopUp::ShowAmount(double amount) {
  earning = amount;
  if (Label* label = coinText.Get()) label->SetText(EarningLabel(earning));
  if (Label* label = receiptText.Get()) label->SetText(ReceiptText());
}

std::string OfflineGoldPopUp::ReceiptText() {
  const OfflineEarning* offline = OfflineEarning::Instance();
  if (!offline) return "";
  return OfflineReceipt::For(offline->AwaySeconds(), offline->LastRate(),
                             GameConfigManager::Current().timeOfflineEarning)
      .Describe();
}

void OfflineGoldPopUp::Collect() {
  if (received) return;
  received = true;
  FlyCoins(PayOwed(1));
  FadeOutAndClose();
}

void OfflineGoldPopUp::OnWatchVideoX3Completed() {
  if (received) return;
  AdsGameManager* ads = AdsGameManager::Instance;
  if (!ads) return;
  Handle<OfflineGoldPopUp> self(this);
  ads->WatchRewardedVideo(Callback<>(this,
                                     [self] {
                                       if (self) self->isVideoCompleted = true;
                                     }),
                          Callback<>());
}

void OfflineGoldPopUp::Update() {
  if (!isVideoCompleted) return;
  isVideoCompleted = false;
  if (received) return;
  if (GameObject* button = x3Button.Get()) Tweens::KillTarget(button);
  received = true;
  // The tripled amount is owed now: paid and stored before the count-up.
  const double paid = PayOwed(3);
  if (SoundManager::instance) SoundManager::instance->PlayTxtX3();
  StartRoutine(CountUpAndFly(paid));
  if (AnalyticsService::instance)
    AnalyticsService::instance->SendLogEvent(AnalyticsEventName::WATCH_VIDEO_FOR_X3_AWAY_KEY);
}

Routine OfflineGoldPopUp::CountUpAndFly(double paid) {
  for (int k = 1; k <= CountUpSteps; ++k) {
    if (Label* label = coinText.Get()) label->SetText(EarningLabel(earning + (2 * earning / CountUpSteps) * k));
    co_await WaitForSeconds(timeTextAnim);
  }
  FlyCoins(paid);
  FadeOutAndClose();
  PlaySoundCollectOxy();
}

void OfflineGoldPopUp::FlyCoins(double amount) {
  FlyViewManager* flyer = FlyViewManager::Instance();
  if (!flyer || amount <= 0) return;
  if (Menu* menu = Menu::Instance()) {
    flyer->StoreSth(menu->coinFlyTargetText.Get());
    flyer->SetTargetTran(menu->coinFlyTargetObject.Get());
  }
  flyer->FlyObjParent(&flyer->Owner());
  flyer->ShowPaid(amount, WorldCamera::CanvasToWorld(Owner().Transform().Position()), ObjectFlyType::Coin, nullptr);
}

void OfflineGoldPopUp::FadeOutAndClose() {
  Popup::FadeOutAndClose(waitTimeBeforeFade, fadeTime, [this] { PlayHidePopup(); });
}

void OfflineGoldPopUp::PlaySoundCollectOxy() {
  if (SoundManager::instance) SoundManager::instance->PlayCollectOxy();
}

void OfflineGoldPopUp::PlaySoundButtonTap() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
}

void OfflineGoldPopUp::PlayHidePopup() {
  if (SoundManager::instance) SoundManager::instance->PlayShowHidePopup();
}

namespace {
GameObject* BuildOfflineGoldPopup(GameObject* parent) {
  GameObject* root = PopupBuild::Frame("OfflineGoldPopup", parent, {900, 1100}, "Welcome back");
  auto* popup = root->AddComponent<OfflineGoldPopUp>();
  UiBuild::Text(UiBuild::Place("awayText", root, {0.5f, 1}, {0.5f, 1}, {0, -150}, {800, 100}),
                "Your scarecrow kept the farm", 52);
  GameObject* icon = UiBuild::Place("icon", root, {0.5f, 1}, {0.5f, 1}, {0, -260}, {220, 220});
  UiBuild::Art(icon, "icons/booster_scarecrow", true);
  Label* coins = UiBuild::Text(UiBuild::Place("coinText", root, {0.5f, 1}, {0.5f, 1}, {0, -500}, {800, 130}), "", 96);
  coins->SetRichText(true);
  popup->coinText = coins;
  Label* receipt =
      UiBuild::Text(UiBuild::Place("receiptText", root, {0.5f, 1}, {0.5f, 1}, {0, -640}, {820, 150}), "", 42);
  receipt->SetWrap(true);
  popup->receiptText = receipt;

  Handle<OfflineGoldPopUp> self(popup);
  PopupBuild::CaptionButton("collectButton", root, {-205, -850}, {360, 170}, "ui/button_green", "Collect", 64, [self] {
    if (!self) return;
    self->PlaySoundCollectOxy();
    self->Collect();
  });
  Button* x3 = PopupBuild::CaptionButton(
      "x3Button", root, {205, -850}, {360, 170}, "ui/button_purple", "x3", 80,
      [self] {
        if (!self) return;
        self->OnWatchVideoX3Completed();
      },
      "icons/video");
  popup->x3Button = &x3->Owner();
  return root;
}
}  // namespace

void OfflineGoldPopUp::RegisterTemplate() { Resources::RegisterTemplate(Path, BuildOfflineGoldPopup); }
