#pragma once
// The relic exchange: the player picks a whole number of relics the coins can pay, with the
// slider, the number field or the minimum and maximum buttons, and exchanges at the plain rate or
// after a rewarded video for three times the relics at the same price. Coins and relics change
// together the moment the exchange is made; the relics then fly to their counter.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "ui/Popup.h"

class Button;
class InputField;
class Label;
class Slider;

class ExchangePopup : public Popup {
 public:
  static constexpr const char* Path = "Popups/ExchangePopup";

  Handle<Label> coinTittleText;
  Handle<InputField> relicsInputField;
  // The field's own label: the count-up after a video shows fractions the field would not take.
  Handle<Label> relicsFieldText;
  Handle<Slider> relicsSlider;
  Handle<Label> totalCoinText;
  Handle<Button> x3Button;
  Handle<Button> exchangeButton;
  float timeTextAnim = 0.05f;
  int64_t relicsValue = 0;
  bool exchanging = false;
  bool relicsChangedFromButton = false;
  bool _isVideoCompleted = false;

  void OnOpen();
  void OnMinButtonClick();
  void OnMaxButtonClick();
  void OnSliderValueChange();
  void OnInputFieldEndEdit();
  void OnExchangeButtonClick();
  void OnWatchVideoX2ButtonClick();
  void OnCloseButtonClick();
  void CheckButtonStatus();
  void PlaySoundButtonTap();
  void PlaySoundCollectOxy();

  // The affordable maximum now.
  int64_t MaxRelics() const;

  // Registers the popup's template under Path.
  static void RegisterTemplate();

 protected:
  void Update() override;

 private:
  void SetFromButton(int64_t value, float sliderValue);
  void ShowCost();
  void SetFieldText(const std::string& text);
  void FlyRelics(double relics);
  void ResetAfterExchange();
  Routine CountUpAndFly(int64_t relics);
};
