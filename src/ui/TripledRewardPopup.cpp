/*
 * Runs the reward from offer to flight. OnOpen resets the flags and shows the amount; then either
 * Collect or a finished video takes it, and _received lets only the first of the two through. The
 * video callback just raises a flag, and Update does the work: it takes the triple, counts the
 * label up, then flies the coins and closes. The static card builders set up the children and
 * connect the buttons to these two paths.
 */
#include "ui/TripledRewardPopup.h"

#include "core/StringExtension.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/WorldCamera.h"
#include "services/AdsGameManager.h"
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

Label* TripledRewardPopup::EarningText() const { return earningText.Get(); }

void TripledRewardPopup::OnOpen(double earning) {
  // Cleared on each opening, so that one popup object can be offered again.
  _x3Reward = false;
  _received = false;
  _isAllowClickButton = true;
  ShowEarning(earning);
  PlayHidePopup();
}

void TripledRewardPopup::ShowEarning(double earning) {
  _earning = earning;
  if (Label* label = earningText.Get()) label->SetText(EarningLabel(earning));
}

void TripledRewardPopup::Collect() {
  if (_received) return;
  // Set before the reward is taken, so a second press finds it done. A running video request does
  // not block this path; Update drops that video's result.
  _received = true;
  FlyCoins(TakeReward(1));
  AnimClose();
}

void TripledRewardPopup::OnWatchVideoX3Completed() {
  if (_received || !_isAllowClickButton) return;
  AdsGameManager* ads = AdsGameManager::Instance;
  if (!ads) return;
  // Blocks further requests until the second callback or the next OnOpen opens the button again.
  _isAllowClickButton = false;
  // The popup may be gone when the video ends, so both callbacks hold a handle and test it.
  Handle<TripledRewardPopup> self(this);
  ads->WatchRewardedVideo(Callback<>(this,
                                     [self] {
                                       if (self) self->_isVideoCompleted = true;
                                     }),
                          Callback<>(this, [self] {
                            if (self) self->_isAllowClickButton = true;
                          }));
}

void TripledRewardPopup::Update() {
  if (!_isVideoCompleted) return;
  _isVideoCompleted = false;
  // A reward already collected is not taken again by a video that ends after it.
  if (_received) return;
  _received = true;
  _x3Reward = true;
  // The tripled reward is taken (paid or owed) now, before the count-up.
  const double tripled = TakeReward(3);
  if (GameObject* button = x3Button.Get()) Tweens::KillTarget(button);
  Handle<TripledRewardPopup> self(this);
  ChangedText([self, tripled] {
    if (!self) return;
    self->FlyCoins(tripled);
    self->AnimClose();
    self->PlaySoundCollectOxy();
  });
  if (AnalyticsService::instance) AnalyticsService::instance->SendLogEvent(TripledEvent());
}

void TripledRewardPopup::ChangedText(std::function<void()> callback) {
  if (SoundManager::instance) SoundManager::instance->PlayTxtX3();
  StartRoutine(CountUp(std::move(callback)));
}

Routine TripledRewardPopup::CountUp(std::function<void()> callback) {
  for (int k = 1; k <= CountUpSteps; ++k) {
    // Each step adds a tenth of the difference to the triple: 100 shows 120, 140 and so on to 300.
    // At the default timeTextAnim of 0.05 this takes about half a second, and the wait after the
    // last step leaves the full amount on show before the callback.
    if (Label* label = earningText.Get()) label->SetText(EarningLabel(_earning + (2 * _earning / CountUpSteps) * k));
    co_await WaitForSeconds(timeTextAnim);
  }
  if (callback) callback();
}

void TripledRewardPopup::FlyCoins(double amount) {
  if (amount <= 0) return;
  FlyViewManager* flyer = FlyViewManager::Instance();
  if (!flyer) {
    // With no flight there is no landing either, so a kind that pays on landing gets its chance
    // here.
    LandWithoutFlight(amount);
    return;
  }
  if (Menu* menu = Menu::Instance()) {
    flyer->StoreSth(menu->coinFlyTargetText.Get());
    flyer->SetTargetTran(menu->coinFlyTargetObject.Get());
  }
  flyer->FlyObjParent(&flyer->Owner());
  // The coins start at the popup's place, converted from canvas to world space for the flyer.
  LaunchCoins(*flyer, amount, WorldCamera::CanvasToWorld(Owner().Transform().Position()));
}

void TripledRewardPopup::LaunchCoins(FlyViewManager& flyer, double amount, Vec2 from) {
  flyer.ShowPaid(amount, from, ObjectFlyType::Coin, nullptr);
}

void TripledRewardPopup::AnimClose() {
  Popup::FadeOutAndClose(waitTimeBeforeFade, fadeTime, [this] { OnFade(); });
}

void TripledRewardPopup::PlaySoundCollectOxy() {
  if (SoundManager::instance) SoundManager::instance->PlayCollectOxy();
}

void TripledRewardPopup::PlaySoundButtonTap() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
}

void TripledRewardPopup::PlayHidePopup() {
  if (SoundManager::instance) SoundManager::instance->PlayShowHidePopup();
}

std::function<void()> TripledRewardPopup::CollectAction() {
  Handle<TripledRewardPopup> self(this);
  // The button keeps this function, so it holds a handle and does nothing once the popup is gone.
  return [self] {
    if (!self) return;
    self->PlaySoundCollectOxy();
    self->Collect();
  };
}

std::function<void()> TripledRewardPopup::TripleAction() {
  Handle<TripledRewardPopup> self(this);
  return [self] {
    if (self) self->OnWatchVideoX3Completed();
  };
}

GameObject* TripledRewardPopup::PlaceCard(GameObject* parent, const Card& card) {
  return UiBuild::Place(card.name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {900, card.height});
}

// The popup must already sit on the root: its label and x3 button handles are filled in here.
// MakeButton gets no action; presses run through completedAnimCallback, after the press animation.
void TripledRewardPopup::FillCard(GameObject* root, TripledRewardPopup* popup, const Card& card) {
  UiBuild::Art(root, "ui/popup_frame");

  GameObject* header = UiBuild::Place("header", root, {0.5f, 1}, {0.5f, 0.5f}, {0, -20}, {700, 170});
  UiBuild::Art(header, "ui/popup_header");
  UiBuild::Caption(header, card.title, 84);

  GameObject* line = UiBuild::Place(card.lineName, root, {0.5f, 1}, {0.5f, 1}, {0, -150}, {780, 100});
  UiBuild::Text(line, card.line, 56);

  GameObject* icon = UiBuild::Place("icon", root, {0.5f, 1}, {0.5f, 1}, {0, -260}, {card.iconSize, card.iconSize});
  UiBuild::Art(icon, card.icon, true);

  GameObject* earning = UiBuild::Place("earningText", root, {0.5f, 1}, {0.5f, 1}, {0, card.amountTop}, {800, 130});
  // Starts empty; ShowEarning writes the amount when the popup opens.
  popup->earningText = UiBuild::Text(earning, "", 96);

  GameObject* collect = UiBuild::Place("collectButton", root, {0.5f, 0}, {0.5f, 0}, {-205, 70}, {360, 170});
  auto* collectPress = collect->AddComponent<BaseButton>();
  UiBuild::MakeButton(collect, "ui/button_green", nullptr);
  UiBuild::Caption(collect, "Collect", 64);
  collectPress->completedAnimCallback = popup->CollectAction();

  // Mirrors the collect button: centres at -205 and 205 with a width of 360 leave a gap of 50.
  GameObject* x3 = UiBuild::Place("x3Button", root, {0.5f, 0}, {0.5f, 0}, {205, 70}, {360, 170});
  popup->x3Button = x3;
  auto* x3Press = x3->AddComponent<BaseButton>();
  UiBuild::MakeButton(x3, "ui/button_purple", nullptr);
  GameObject* videoIcon = UiBuild::Place("video", x3, {0, 0.5f}, {0, 0.5f}, {40, 6}, {100, 100});
  UiBuild::Art(videoIcon, "icons/video", true)->SetRaycastTarget(false);
  GameObject* x3Label = UiBuild::Place("label", x3, {0, 0}, {0, 0}, {130, 0}, {210, 170});
  UiBuild::Text(x3Label, "x3", 80, Color::White());
  x3Press->completedAnimCallback = popup->TripleAction();
}
