#include "spin/view/SpinPanel.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "services/AdsGameManager.h"
#include "spin/view/SpinRewardPopup.h"
#include "ui/BaseScene.h"
#include "ui/Menu.h"
#include "ui/Tab.h"

namespace {
void Show(Handle<Button>& button, bool shown) {
  if (Button* control = button.Get()) control->Owner().SetActive(shown);
}
}  // namespace

void SpinPanel::Awake() { BindInstance(this); }

void SpinPanel::OnDisable() {
  // Another tab took the panel's place mid-turn: that tab must still close. The turn goes on
  // and its prize waits for the panel to show again.
  if (shownTurning) FollowTurn(false);
}

void SpinPanel::OnDestroy() {
  if (shownTurning) FollowTurn(false);
  UnbindInstance(this);
}

void SpinPanel::Start() {
  if (Button* spinning = spinningButton.Get()) spinning->SetInteractable(false);
  Update();
}

void SpinPanel::Update() {
  SpinManager* wheel = SpinManager::Instance();
  if (!wheel) return;
  if (GameObject* container = spinItemContainer.Get(); container && wheel->Angle() != shownAngle) {
    shownAngle = wheel->Angle();
    container->Transform().SetLocalRotation(shownAngle);
  }
  const auto layout = wheel->Spinning() ? SpinManager::SpinState::Spinning : wheel->State();
  if (static_cast<int>(layout) != shownLayout) ApplyLayout(layout);
  if (wheel->Spinning() != shownTurning) FollowTurn(wheel->Spinning());
  ShowCountdown(*wheel);
  // Another popup (a level-up bonus pressed during the turn) goes first; the prize waits for it.
  if (wheel->HasRewardToShow() && !PopupOpen()) OpenRewardPopup(*wheel->TakeRewardToShow());
}

bool SpinPanel::PopupOpen() {
  Menu* menu = Menu::Instance();
  BaseScene* scene = menu ? menu->baseScene.Get() : nullptr;
  return scene && scene->HasPanel();
}

void SpinPanel::ApplyLayout(SpinManager::SpinState layout) {
  shownLayout = static_cast<int>(layout);
  Show(spinButton, layout == SpinManager::SpinState::ReadyToSpin);
  Show(watchVideoButton, layout == SpinManager::SpinState::RemainingWithVideo);
  Show(remainingButton, layout == SpinManager::SpinState::RemainingNoVideo);
  Show(spinningButton, layout == SpinManager::SpinState::Spinning);
}

void SpinPanel::ShowCountdown(const SpinManager& wheel) {
  // Only a new whole second is written, so a steady frame makes no text.
  const long seconds = static_cast<long>(std::ceil(wheel.TimeLeftSeconds() - 1e-9));
  if (seconds == shownSeconds) return;
  shownSeconds = seconds;
  const std::string text = wheel.CountdownText();
  if (Label* label = spinRemainingText.Get()) label->SetText(text);
  if (Label* label = spinRemainingVideoText.Get()) label->SetText(text);
}

void SpinPanel::FollowTurn(bool turning) {
  shownTurning = turning;
  if (Tab* tab = Tab::Instance()) tab->CanClose(!turning);
}

void SpinPanel::Spin() {
  SpinManager* wheel = SpinManager::Instance();
  if (!wheel || !wheel->Spin()) return;
  FollowTurn(true);
  ApplyLayout(SpinManager::SpinState::Spinning);
}

void SpinPanel::SpinFromVideo() {
  SpinManager* wheel = SpinManager::Instance();
  AdsGameManager* ads = AdsGameManager::Instance;
  if (videoShowing || !wheel || !wheel->CanSpinFromVideo() || !ads) return;
  videoShowing = true;
  Handle<SpinPanel> self(this);
  // Waits for a video (saying so when none comes); the callbacks only note the answer and the
  // wheel spins in its next frame.
  ads->WatchRewardedVideo(Callback<>(this,
                                     [self] {
                                       if (self) self->videoShowing = false;
                                       if (SpinManager* spin = SpinManager::Instance()) spin->OnVideoRewarded();
                                     }),
                          Callback<>(this, [self] {
                            Log::Info("No video spin");
                            if (self) self->videoShowing = false;
                          }));
}

void SpinPanel::OpenRewardPopup(const SpinRewardItem& reward) {
  Menu* menu = Menu::Instance();
  if (!menu) {
    Log::Error("No menu for the wheel's reward popup: the prize waits for the next start");
    return;
  }
  menu->OpenPopup<SpinRewardPopup>(SpinRewardPopup::Path, [reward](SpinRewardPopup* popup) {
    if (popup) popup->OnOpen(reward);
  });
}
