/*
 * Builds and runs the option controls inside the settings popup. Build attaches the component to
 * the popup's root, creates the controls and keeps handles to the parts that change. A tap stores
 * the new option, commits it and calls Refresh, which redraws from the stored values. Sliders
 * differ: dragging changes the sound at once, and letting go stores both volumes. The length of
 * the previewed absence is kept only in this component.
 */
#include "ui/SettingsOptions.h"

#include <iterator>
#include <tuple>

#include "boosters/PowerUpManager.h"
#include "core/EventName.h"
#include "core/GameConfigManager.h"
#include "core/GameController.h"
#include "core/PlayerOptions.h"
#include "economy/OfflineReceipt.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "services/SoundManager.h"
#include "session/GameEvents.h"
#include "ui/PopupBuild.h"
#include "ui/UiBuild.h"

namespace {
// The same row size as the switch rows in SettingsPopup.cpp, so both kinds line up in one column.
constexpr float RowWidth = 760;
constexpr float RowHeight = 112;
const char* EnableSprite = "ui/toggle_on";
const char* DisableSprite = "ui/toggle_off";
// The amount the notation button shows in the notation it stands for.
constexpr double NotationSample = 12345678;

// A failed commit is logged under the caller's name and the option stays in effect.
void Commit(const char* what) {
  if (!Preferences::Instance().Flush(Preferences::Durability::Full)) Log::Error("{}: the store did not commit", what);
}

void PlayButtonCue() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
}

Slider* VolumeSlider(GameObject* row, const char* name) {
  GameObject* slider = UiBuild::Place(name, row, {0, 0.5f}, {0, 0.5f}, {235, 0}, {270, 36});
  UiBuild::Art(slider, "ui/oxygen_bar_back");
  auto* control = slider->AddComponent<Slider>();
  GameObject* fill = GameObject::Create("fill", slider);
  // Neither the fill nor the handle takes touches, so a press on them reaches the slider behind.
  UiBuild::Art(fill, "ui/oxygen_bar_fill")->SetRaycastTarget(false);
  GameObject* handle = GameObject::Create("handle", slider);
  handle->Transform().SetSizeDelta({64, 64});
  UiBuild::Art(handle, "ui/slider_knob", true)->SetRaycastTarget(false);
  control->SetFill(fill);
  control->SetHandle(handle);
  return control;
}

GameObject* OptionRow(GameObject* root, const char* name, const char* caption, float top) {
  GameObject* row =
      UiBuild::Place(std::string(name) + "Row", root, {0.5f, 1}, {0.5f, 1}, {0, top}, {RowWidth, RowHeight});
  UiBuild::Art(row, "ui/panel_row")->SetRaycastTarget(false);
  GameObject* text = UiBuild::Place("caption", row, {0, 0.5f}, {0, 0.5f}, {40, 0}, {400, 90});
  UiBuild::Text(text, caption, 52)->SetAlignment(Label::HorizontalAlign::Left);
  return row;
}
}  // namespace

// Needed after Build, which leaves the texts empty and the switch showing off. Parts whose handle
// is empty are skipped.
void SettingsOptions::Refresh() {
  // Setting the value silently matters: a notification here would run OnVolumeChanged while the
  // effects slider still holds its old value, and that would reach the sound manager.
  if (Slider* slider = musicVolumeSlider.Get()) slider->SetValueWithoutNotify(PlayerOptions::MusicVolume());
  if (Slider* slider = effectsVolumeSlider.Get()) slider->SetValueWithoutNotify(PlayerOptions::EffectsVolume());
  if (Image* image = reducedMotionButtonImage.Get())
    image->SetSprite(PlayerOptions::ReducedMotion() ? EnableSprite : DisableSprite);
  if (Label* label = notationText.Get()) label->SetText(StringExtension::ToCurrency(NotationSample));
  if (Label* label = offlinePreviewText.Get()) {
    const PowerUpManager* boosters = PowerUpManager::Instance();
    // Without a booster manager the preview is worked out with a rate of 0.
    const double rate = boosters ? boosters->ScareCrowValue() : 0.0;
    label->SetText(
        OfflineReceipt::Preview(PreviewHours[previewIndex], rate, GameConfigManager::Current().timeOfflineEarning));
  }
}

// Runs while a slider moves and stores nothing. SetVolumes takes both volumes together, so nothing
// is applied unless both sliders exist.
void SettingsOptions::OnVolumeChanged() {
  const Slider* music = musicVolumeSlider.Get();
  const Slider* effects = effectsVolumeSlider.Get();
  if (SoundManager::instance && music && effects) SoundManager::instance->SetVolumes(music->Value(), effects->Value());
}

// Runs when either slider is let go. Each existing slider is stored, then one commit covers both.
void SettingsOptions::CommitVolumes() {
  if (const Slider* music = musicVolumeSlider.Get()) PlayerOptions::MusicVolume(music->Value());
  if (const Slider* effects = effectsVolumeSlider.Get()) PlayerOptions::EffectsVolume(effects->Value());
  Commit("CommitVolumes");
}

void SettingsOptions::ReducedMotionButtonClick() {
  PlayerOptions::ReducedMotion(!PlayerOptions::ReducedMotion());
  Commit("ReducedMotionButtonClick");
  // Refresh reads the option back, so the switch shows the value that was set.
  Refresh();
}

void SettingsOptions::NotationButtonClick() {
  PlayerOptions::NumberNotation(PlayerOptions::NextNotation(PlayerOptions::NumberNotation()));
  Commit("NotationButtonClick");
  // The button's own sample is redrawn here; the events below reach the labels elsewhere.
  Refresh();
  // Every amount on screen is written again in the new notation.
  GameEvents::Dispatch(EventName::UpgradeTypeChanged);
  if (GameController* wallet = GameController::Instance()) {
    GameEvents::Dispatch(EventName::On_Coin_Changed, wallet->GetCoin());
    GameEvents::Dispatch(EventName::On_Relics_Changed, wallet->GetRelics());
  }
}

void SettingsOptions::OfflinePreviewClick() {
  // Starts at index 1, 8 hours; taps then give 24, 48 and, as (3 + 1) % 4 = 0, 1 hour before 8
  // comes round again.
  previewIndex = (previewIndex + 1) % static_cast<int>(std::size(PreviewHours));
  Refresh();
}

SettingsOptions* SettingsOptions::Build(GameObject* root, GameObject* soundRow, GameObject* musicRow, float rowsTop,
                                        float rowStep, float previewTop) {
  auto* options = root->AddComponent<SettingsOptions>();
  // The callbacks below hold this handle instead of the raw pointer, so one that fires after the
  // component is gone does nothing.
  Handle<SettingsOptions> self(options);
  auto changed = [self](float) {
    if (self) self->OnVolumeChanged();
  };
  auto released = [self](float) {
    if (self) self->CommitVolumes();
  };
  for (auto [row, name, target] : {std::tuple{soundRow, "effectsVolumeSlider", &options->effectsVolumeSlider},
                                   std::tuple{musicRow, "musicVolumeSlider", &options->musicVolumeSlider}}) {
    // A missing row leaves its slider handle empty, which the methods above allow for.
    if (!row) continue;
    Slider* slider = VolumeSlider(row, name);
    // Changes are only heard while dragging; the full commit waits for the release, so a drag does
    // not write to the store at every step.
    slider->AddValueChangedListener(changed);
    slider->AddPointerUpListener(released);
    *target = slider;
  }

  GameObject* motionRow = OptionRow(root, "reducedMotionButton", "Less motion", rowsTop);
  GameObject* toggle = UiBuild::Place("reducedMotionButton", motionRow, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {190, 100});
  // The off sprite is just the starting face until Refresh sets the stored one.
  PopupBuild::PressButton(toggle, DisableSprite, [self] {
    PlayButtonCue();
    if (self) self->ReducedMotionButtonClick();
  });
  options->reducedMotionButtonImage = toggle->GetComponent<Image>();

  // The second row sits one step lower: with rowsTop -677 and rowStep 128 it is at -805.
  GameObject* notationRow = OptionRow(root, "notationButton", "Numbers", rowsTop - rowStep);
  GameObject* notation = UiBuild::Place("notationButton", notationRow, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {300, 96});
  PopupBuild::PressButton(notation, "ui/button_blue", [self] {
    PlayButtonCue();
    if (self) self->NotationButtonClick();
  });
  options->notationText = UiBuild::Caption(notation, "", 46);

  GameObject* preview =
      UiBuild::Place("offlinePreviewButton", root, {0.5f, 1}, {0.5f, 1}, {0, previewTop}, {RowWidth, 84});
  PopupBuild::PressButton(preview, "ui/panel_row", [self] {
    PlayButtonCue();
    if (self) self->OfflinePreviewClick();
  });
  Label* previewText = UiBuild::Text(UiBuild::Fill("offlinePreviewText", preview), "", 34);
  // The preview is a whole sentence, so it may need more than one line.
  previewText->SetWrap(true);
  options->offlinePreviewText = previewText;
  return options;
}
