/*
 * Builds the settings popup and handles its buttons. The template function lays out the rows from
 * top to bottom, binds each button to a method and keeps handles to the switch images. OnOpen then
 * sets every switch from the stored settings. A switch click turns the stored value round, commits
 * it, and updates the image and the service concerned; a missing service does not stop the setting
 * from being stored. Volume, motion and notation controls are handed to SettingsOptions on the
 * same root object, and the save buttons to SaveTransferFlow.
 */
#include "ui/SettingsPopup.h"

#include "core/SectionSettings.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/SoundManager.h"
#include "ui/PlayerToolsScreenLink.h"
#include "ui/PopupBuild.h"
#include "ui/RateController.h"
#include "ui/SaveTransferFlow.h"
#include "ui/SettingsOptions.h"
#include "ui/SoundSwitchHooks.h"
#include "ui/StoreListing.h"
#include "ui/ThemeController.h"
#include "ui/UiBuild.h"

namespace {
// A switch is stored the moment it is flipped: a kill right after loses nothing.
void CommitSetting(const char* what) {
  // A failed commit is only logged; the click carries on and the new setting applies.
  if (!Preferences::Instance().Flush(Preferences::Durability::Full)) Log::Error("{}: the store did not commit", what);
}

// A stored mode that is neither day nor night counts as day.
int StoredThemeMode() {
  const int mode = SectionSettings::ThemeModeSetting();
  if (mode == ThemeController::Day || mode == ThemeController::Night) return mode;
  // The stored value is left alone here; the next click on the theme switch replaces it.
  Log::Warning("SettingsPopup: stored theme mode {} is not a mode; day is used", mode);
  return ThemeController::Day;
}
}  // namespace

// The template shows every switch as off, so the true faces have to be set here. SettingsOptions
// is looked up on the popup's own object and refreshed in the same pass.
void SettingsPopup::OnOpen() {
  ShowFace(soundButtonImage, SectionSettings::SoundEnable());
  ShowFace(musicButtonImage, SectionSettings::MusicEnable());
  ShowFace(vibrationButtonImage, SectionSettings::VibrationsEnable());
  ShowFace(themeModeButtonImage, StoredThemeMode() == ThemeController::Night);
  if (auto* options = Owner().GetComponent<SettingsOptions>()) options->Refresh();
  PlayHidePopup();
}

void SettingsPopup::ShowFace(const Handle<Image>& face, bool on) const {
  if (Image* image = face.Get()) image->SetSprite(on ? enableSprite : disableSprite);
}

// The new value is worked out from the store, not from the image, so a stale image cannot turn the
// click the wrong way.
void SettingsPopup::SoundButtonClick() {
  const bool enable = !SectionSettings::SoundEnable();
  SectionSettings::SoundEnable(enable);
  CommitSetting("SoundButtonClick");
  if (SoundManager::instance) SoundManager::instance->SetSoundEnable(enable);
  ShowFace(soundButtonImage, enable);
}

void SettingsPopup::MusicButtonClick() {
  const bool enable = !SectionSettings::MusicEnable();
  SectionSettings::MusicEnable(enable);
  CommitSetting("MusicButtonClick");
  // Shown before the sound manager is checked, so the switch matches the stored value even when
  // there is no sound to change.
  ShowFace(musicButtonImage, enable);
  SoundManager* sound = SoundManager::instance;
  if (!sound) return;
  sound->SetMusicEnable(enable);
  // Turning music off also stops what is playing now; the flag alone is not relied on for that.
  if (!enable) {
    sound->StopMusicSound();
    return;
  }
  // The flag is already on when the background music starts. The booster loops are restarted after
  // it, if a hook for them has been set.
  sound->PlayBackgroundSoundDay();
  if (auto& restart = SoundSwitchHooks::Get().restartBoosterLoops) restart();
}

// Nothing is applied here beyond the stored setting and the switch's face.
void SettingsPopup::VibrationButtonClick() {
  const bool enable = !SectionSettings::VibrationsEnable();
  SectionSettings::VibrationsEnable(enable);
  CommitSetting("VibrationButtonClick");
  ShowFace(vibrationButtonImage, enable);
}

void SettingsPopup::ThemeModeButtonClick() {
  // Swaps the two modes, which depends on Day and Night having the values 0 and 1. An unknown
  // stored mode counts as day, so the click leads to night.
  const int mode = (StoredThemeMode() + 1) % 2;
  SectionSettings::ThemeModeSetting(mode);
  CommitSetting("ThemeModeButtonClick");
  ShowFace(themeModeButtonImage, mode == ThemeController::Night);
  // The theme on screen is kept apart from the stored mode and may already match the new one; then
  // the change is skipped.
  if (SectionSettings::CurrentTheme() == mode) return;
  if (ThemeController* theme = ThemeController::Instance()) theme->ChangedTheme(mode);
  else Log::Error("ThemeModeButtonClick: no theme controller; the theme stays");
}

void SettingsPopup::OnRateAppButtonClick() {
  // A tap counts as rated before the store page opens, whatever the player does there. The
  // button's tween is stopped by its id.
  RateController::MarkRated();
  Tweens::Kill(rateButtonTweenId);
  StoreListing::Open();
}

void SettingsPopup::OnCloseButtonClick() { Close(); }

// Both buttons are placeholders of the layout: they answer the press and do nothing yet.
void SettingsPopup::OnFeedbackClick() {}
void SettingsPopup::OnFollowClick() {}

void SettingsPopup::PlaySoundButton() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
}

void SettingsPopup::PlayHidePopup() {
  if (SoundManager::instance) SoundManager::instance->PlayShowHidePopup();
}

// ---- Template ------------------------------------------------------------------------------

namespace {
constexpr float PopupWidth = 900;
constexpr float PopupHeight = 1610;
constexpr float RowWidth = 760;
constexpr float RowHeight = 112;
// Rows are placed downwards from here, one RowStep apart: row 0 at -165, row 3 at -165 - 384 =
// -549. With a height of 112 in a step of 128, 16 is left between rows.
constexpr float FirstRowTop = -165;
constexpr float RowStep = 128;

using Action = void (SettingsPopup::*)();

// Runs `action` on the popup if it still lives (the press has played the button cue).
std::function<void()> Bind(SettingsPopup* popup, Action action) {
  // A handle is captured because the button's callback could otherwise reach a popup that is gone.
  Handle<SettingsPopup> self(popup);
  return [self, action] {
    if (self) (self.Get()->*action)();
  };
}

// One switch row: its caption on the left, the switch (named `name`) on the right.
Image* SwitchRow(GameObject* root, int index, const char* name, const char* caption, std::function<void()> action) {
  // The row's name is the switch's name with "Row" added; BuildSettingsPopup finds the sound and
  // music rows by it, so the two must change together.
  GameObject* row = UiBuild::Place(std::string(name) + "Row", root, {0.5f, 1}, {0.5f, 1},
                                   {0, FirstRowTop - RowStep * index}, {RowWidth, RowHeight});
  UiBuild::Art(row, "ui/panel_row")->SetRaycastTarget(false);
  GameObject* text = UiBuild::Place("caption", row, {0, 0.5f}, {0, 0.5f}, {40, 0}, {460, 90});
  Label* label = UiBuild::Text(text, caption, 52);
  label->SetAlignment(Label::HorizontalAlign::Left);
  GameObject* toggle = UiBuild::Place(name, row, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {190, 100});
  PopupBuild::PressButton(toggle, "ui/toggle_off", std::move(action));
  // PressButton has to come first, as the image returned here is the one that ShowFace later
  // changes.
  return toggle->GetComponent<Image>();
}

// The save and statistics buttons under the links: the popup closes first, then what they open
// or say comes as a popup of its own.
void PlayerToolsButtons(GameObject* root, float top) {
  // Each callback keeps its own copy of this handle, so it can tell whether the popup still exists
  // when pressed.
  Handle<GameObject> popupObject(root);
  auto closingFirst = [popupObject](void (*action)()) {
    return [popupObject, action] {
      if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
      if (GameObject* object = popupObject.Get())
        if (auto* popup = object->GetComponent<SettingsPopup>()) popup->OnCloseButtonClick();
      // Runs even if the popup was already gone: these actions are static functions and need
      // nothing from it.
      action();
    };
  };
  PopupBuild::CaptionButton("statisticsButton", root, {-270, top}, {250, 105}, "ui/button_blue", "Statistics", 40,
                            closingFirst(&PlayerToolsScreenLink::OpenStatistics));
  PopupBuild::CaptionButton("exportButton", root, {0, top}, {250, 105}, "ui/button_blue", "Copy save", 40,
                            closingFirst(&SaveTransferFlow::CopyToClipboard));
  PopupBuild::CaptionButton("importButton", root, {270, top}, {250, 105}, "ui/button_blue", "Paste save", 40,
                            closingFirst(&SaveTransferFlow::PasteFromClipboard));
  PopupBuild::CaptionButton("exportFileButton", root, {-190, top - 120}, {360, 105}, "ui/button_purple", "Save to file",
                            40, closingFirst(&SaveTransferFlow::SaveToFile));
  PopupBuild::CaptionButton("importFileButton", root, {190, top - 120}, {360, 105}, "ui/button_purple", "Load file", 40,
                            closingFirst(&SaveTransferFlow::LoadNewestFile));
}

GameObject* BuildSettingsPopup(GameObject* parent) {
  GameObject* root = PopupBuild::Frame("SettingsPopup", parent, {PopupWidth, PopupHeight}, "Settings");
  auto* popup = root->AddComponent<SettingsPopup>();

  // The switch rows come before SettingsOptions::Build, which puts its sliders into the sound and
  // music rows and takes the places of rows 4 and 5 for its own.
  popup->soundButtonImage = SwitchRow(root, 0, "soundButton", "Sound", Bind(popup, &SettingsPopup::SoundButtonClick));
  popup->musicButtonImage = SwitchRow(root, 1, "musicButton", "Music", Bind(popup, &SettingsPopup::MusicButtonClick));
  popup->vibrationButtonImage =
      SwitchRow(root, 2, "vibrationButton", "Vibration", Bind(popup, &SettingsPopup::VibrationButtonClick));
  popup->themeModeButtonImage =
      SwitchRow(root, 3, "themeModeButton", "Night theme", Bind(popup, &SettingsPopup::ThemeModeButtonClick));

  // The player's options: volume sliders in the sound and music rows, two rows of their own and
  // the preview of an absence.
  SettingsOptions::Build(root, root->Find("soundButtonRow"), root->Find("musicButtonRow"), FirstRowTop - RowStep * 4,
                         RowStep, FirstRowTop - RowStep * 6 - 10);

  // Six rows lie above: -165 - 768 - 110 = -1043, which is 100 below the preview line at -943. The
  // button positions that follow are counted from this value, so a new row has to move it too.
  const float buttonsTop = FirstRowTop - RowStep * 6 - 110;
  PopupBuild::CaptionButton("rateButton", root, {0, buttonsTop}, {560, 130}, "ui/button_orange", "Rate us", 58,
                            Bind(popup, &SettingsPopup::OnRateAppButtonClick), "icons/star");
  PopupBuild::CaptionButton("feedbackButton", root, {-190, buttonsTop - 145}, {360, 115}, "ui/button_blue", "Feedback",
                            44, Bind(popup, &SettingsPopup::OnFeedbackClick), "icons/mail");
  PopupBuild::CaptionButton("followButton", root, {190, buttonsTop - 145}, {360, 115}, "ui/button_purple", "Follow", 44,
                            Bind(popup, &SettingsPopup::OnFollowClick), "icons/plus");

  // Gives -1323 for the first line of buttons and -1443 for the second, within the popup's height
  // of 1610.
  PlayerToolsButtons(root, buttonsTop - 280);

  GameObject* close = UiBuild::Place("closeButton", root, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {130, 130});
  Handle<SettingsPopup> self(popup);
  PopupBuild::PressButton(close, "icons/close", [self] {
    if (!self) return;
    // The sound is asked for before closing, while the popup is certain to be there.
    self->PlayHidePopup();
    self->OnCloseButtonClick();
  });
  return root;
}
}  // namespace

// Only the builder is registered here; no popup is created by this call.
void SettingsPopup::RegisterTemplate() { Resources::RegisterTemplate(Path, BuildSettingsPopup); }
