/*
 * Keeps one chosen count, relicsValue, which the buttons, the slider and the number field write
 * and the price and the exchange read. A plain exchange pays at once and then flies the relics; a
 * video raises a flag, on which Update pays, counts up and then flies them. exchanging is set
 * while either runs and blocks further choices and closing until ResetAfterExchange or a failure
 * clears it.
 */
#include "artifacts/view/ExchangePopup.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "artifacts/RelicExchange.h"
#include "artifacts/view/RelicSlider.h"
#include "core/DecimalText.h"
#include "core/GameController.h"
#include "core/StringExtension.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/WorldCamera.h"
#include "services/AdsGameManager.h"
#include "services/SoundManager.h"
#include "session/Bootstrap.h"
#include "ui/FlyViewManager.h"
#include "ui/Menu.h"

namespace {
constexpr int CountUpSteps = 10;

// Without a Bootstrap the press goes through. Callers test this last, so a press refused for other
// reasons does not reach the guard.
bool GuardOpen(const char* label) { return !Bootstrap::Instance() || Bootstrap::Instance()->TryGuardedClick(label); }

std::string CostLabel(double coins) { return "<sprite=0> " + StringExtension::ToCurrency(coins); }
}  // namespace

int64_t ExchangePopup::MaxRelics() const {
  GameController* wallet = GameController::Instance();
  return wallet ? RelicExchange::MaxRelics(wallet->GetCoin(), RelicExchange::Rate()) : 0;
}

void ExchangePopup::OnOpen() {
  // The slider's relay learns its popup here; without this, letting go of the slider would not
  // refresh the buttons.
  if (Slider* slider = relicsSlider.Get())
    if (auto* relay = slider->Owner().GetComponent<RelicSlider>()) relay->exchangePopup = this;
  if (Label* label = coinTittleText.Get()) label->SetText(CostLabel(RelicExchange::Rate()));
  relicsValue = 0;
  ShowCost();
  SetFieldText("0");
  CheckButtonStatus();
  if (SoundManager::instance) SoundManager::instance->PlayShowHidePopup();
}

// The flag keeps the slider's listener out while SetValue runs. Otherwise Min would lose its
// choice: it sets 1 relic with the slider at 0, from which OnSliderValueChange would work out 0 *
// most = 0.
void ExchangePopup::SetFromButton(int64_t value, float sliderValue) {
  relicsChangedFromButton = true;
  relicsValue = value;
  SetFieldText(std::to_string(relicsValue));
  ShowCost();
  if (Slider* slider = relicsSlider.Get()) slider->SetValue(sliderValue);
  relicsChangedFromButton = false;
  CheckButtonStatus();
}

void ExchangePopup::OnMinButtonClick() {
  if (exchanging) return;
  const int64_t most = MaxRelics();
  SetFromButton(most > 0 ? 1 : 0, 0);
}

void ExchangePopup::OnMaxButtonClick() {
  if (exchanging) return;
  SetFromButton(MaxRelics(), 1);
}

void ExchangePopup::OnSliderValueChange() {
  if (relicsChangedFromButton || exchanging) return;
  const Slider* slider = relicsSlider.Get();
  if (!slider) return;
  const int64_t most = MaxRelics();
  // Cut down to whole relics: with 7 affordable, the slider at 0.5 gives 3.5 and so 3. The buttons
  // are refreshed later, when the slider is let go.
  const double chosen =
      std::clamp(static_cast<double>(slider->Value()) * static_cast<double>(most), 0.0, static_cast<double>(most));
  relicsValue = static_cast<int64_t>(std::trunc(chosen));
  ShowCost();
  SetFieldText(std::to_string(relicsValue));
}

void ExchangePopup::OnInputFieldEndEdit() {
  if (exchanging) return;
  InputField* field = relicsInputField.Get();
  const std::string text = field ? field->Text() : std::string();
  int64_t parsed = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole text must be one number: an empty field, "12a" or a number too large for int64_t
  // counts as 0.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    parsed = 0;
    SetFieldText("0");
  }
  relicsValue = std::clamp<int64_t>(parsed, 0, MaxRelics());
  ShowCost();
  CheckButtonStatus();
}

void ExchangePopup::CheckButtonStatus() {
  const bool chosen = relicsValue != 0;
  if (Button* button = x3Button.Get()) button->SetInteractable(chosen);
  if (Button* button = exchangeButton.Get()) button->SetInteractable(chosen);
}

void ExchangePopup::OnExchangeButtonClick() {
  if (exchanging || relicsValue == 0 || !GuardOpen("Relics Exchange")) return;
  GameController* wallet = GameController::Instance();
  // Paid before anything flies: a refused exchange leaves the choice as it was and the popup open
  // to input.
  if (!wallet || !RelicExchange::Exchange(*wallet, relicsValue, 1)) return;
  exchanging = true;
  FlyRelics(static_cast<double>(relicsValue));
}

void ExchangePopup::OnWatchVideoX2ButtonClick() {
  if (exchanging || relicsValue == 0 || !GuardOpen("X2 Relics Exchange")) return;
  // Set before the video so that the count cannot be changed while it plays; Update pays for the
  // same relicsValue.
  exchanging = true;
  AdsGameManager* ads = AdsGameManager::Instance;
  if (!ads) {
    exchanging = false;
    return;
  }
  Handle<ExchangePopup> self(this);
  // The first callback raises a flag and leaves the payment to Update; the second pays nothing and
  // lets input in again.
  ads->WatchRewardedVideo(Callback<>(this,
                                     [self] {
                                       if (self) self->_isVideoCompleted = true;
                                     }),
                          Callback<>(this, [self] {
                            if (self) self->exchanging = false;
                          }));
}

void ExchangePopup::Update() {
  if (!_isVideoCompleted) return;
  // Lowered before the exchange is tried, so one finished video is not paid again on the next
  // frame.
  _isVideoCompleted = false;
  // The tripled relics are owed now: paid with their price in one commit before the count-up.
  GameController* wallet = GameController::Instance();
  if (!wallet || !RelicExchange::Exchange(*wallet, relicsValue, 3)) {
    Log::Error("Video exchange of {} relics no longer affordable", relicsValue);
    exchanging = false;
    return;
  }
  if (SoundManager::instance) SoundManager::instance->PlayTxtX3();
  StartRoutine(CountUpAndFly(relicsValue));
}

// Display only, the relics being paid already. The label climbs in ten even steps to three times
// the count: 10 relics show 12, 14 and so on to 30, then comes one more pause and the flight.
Routine ExchangePopup::CountUpAndFly(int64_t relics) {
  const double chosen = static_cast<double>(relics);
  for (int k = 1; k <= CountUpSteps; ++k) {
    if (Label* label = relicsFieldText.Get())
      label->SetText(DecimalText::ToGeneral(chosen + 2 * chosen * k / CountUpSteps));
    co_await WaitForSeconds(timeTextAnim);
  }
  co_await WaitForSeconds(timeTextAnim);
  FlyRelics(3 * chosen);
  PlaySoundCollectOxy();
}

void ExchangePopup::FlyRelics(double relics) {
  FlyViewManager* flyer = FlyViewManager::Instance();
  // With no flight to call back, the reset happens here; otherwise exchanging would stay set and
  // block the popup.
  if (!flyer) {
    ResetAfterExchange();
    return;
  }
  if (Menu* menu = Menu::Instance()) {
    flyer->StoreSth(menu->relicsFlyTargetText.Get());
    flyer->SetTargetTran(menu->relicsFlyTargetObject.Get());
  }
  flyer->FlyObjParent(&flyer->Owner());
  Handle<ExchangePopup> self(this);
  flyer->ShowPaid(relics, WorldCamera::CanvasToWorld(Owner().Transform().Position()), ObjectFlyType::Relics, [self] {
    if (self) self->ResetAfterExchange();
  });
}

void ExchangePopup::ResetAfterExchange() {
  exchanging = false;
  relicsValue = 0;
  // exchanging is already false here, so a notifying call would run the change handler.
  if (Slider* slider = relicsSlider.Get()) slider->SetValueWithoutNotify(0);
  if (Label* label = totalCoinText.Get()) label->SetText("<sprite=0> 0");
  SetFieldText("0");
  CheckButtonStatus();
}

void ExchangePopup::OnCloseButtonClick() {
  if (exchanging) return;
  if (SoundManager::instance) SoundManager::instance->PlayShowHidePopup();
  Close();
}

void ExchangePopup::ShowCost() {
  if (Label* label = totalCoinText.Get())
    label->SetText(CostLabel(RelicExchange::Rate() * static_cast<double>(relicsValue)));
}

void ExchangePopup::SetFieldText(const std::string& text) {
  if (InputField* field = relicsInputField.Get()) field->SetText(text);
}

void ExchangePopup::PlaySoundButtonTap() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
}

void ExchangePopup::PlaySoundCollectOxy() {
  if (SoundManager::instance) SoundManager::instance->PlayCollectOxy();
}
