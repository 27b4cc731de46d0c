/*
 * Builds two full-size skies and shows one of them according to the theme. The stored theme is
 * applied once at start, and later changes arrive through the event and take the same path. The
 * state of the music and booster loops is offered to the state dump from Awake until destruction.
 */
#include "ui/BackgroundController.h"

#include "core/EventName.h"
#include "core/SectionSettings.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "services/SoundManager.h"
#include "session/GameEvents.h"
#include "ui/ThemeController.h"
#include "ui/UiBuild.h"

namespace {
constexpr const char* MusicSection = "music";

// What the music and booster channels play: the music is heard only once something starts it.
nlohmann::json MusicState() {
  SoundManager* sound = SoundManager::instance;
  // Without a sound manager the answer has the same two keys, so a reader of the dump meets one
  // shape.
  if (!sound) return nlohmann::json{{"playing", false}, {"boosterLoops", nlohmann::json::array()}};
  nlohmann::json loops = nlohmann::json::array();
  for (const AudioSource* loop :
       {&sound->rainBoosterAudioSource, &sound->ghostFarmerBoosterAudioSource, &sound->criticalBoosterAudioSource})
    if (loop->IsPlaying()) loops.push_back(loop->Name());
  return nlohmann::json{{"playing", sound->backGroundSound.IsPlaying()}, {"boosterLoops", loops}};
}

GameObject* BuildSky(GameObject* parent, const char* name, const char* sprite) {
  GameObject* sky = UiBuild::Fill(name, parent);
  // The sky fills its parent, so it is kept from taking touches.
  UiBuild::Art(sky, sprite)->SetRaycastTarget(false);
  return sky;
}
}  // namespace

BackgroundController* BackgroundController::Build(GameObject* parent) {
  GameObject* root = UiBuild::Fill("background", parent);
  auto* controller = root->AddComponent<BackgroundController>();
  controller->dayObject = BuildSky(root, "dayObject", "board/sky_day");
  GameObject* night = BuildSky(root, "nightObject", "board/sky_night");
  // The night starts hidden, so the day is what shows if Start finds a stored value that
  // ApplyTheme refuses.
  night->SetActive(false);
  controller->nightObject = night;
  return controller;
}

void BackgroundController::Awake() {
  StateDump::Register(MusicSection, [] { return MusicState(); });
}

void BackgroundController::Start() {
  GameEvents::AddListener(EventName::Theme_Changed, Callback<int>(this, &BackgroundController::OnThemeChanged));
  const int stored = SectionSettings::CurrentTheme();
  if (stored != ThemeController::Day && stored != ThemeController::Night)
    Log::Warning("BackgroundController: stored theme {} is not a theme; the day stays", stored);
  ApplyTheme(stored);
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundSoundDay();
}

void BackgroundController::OnDestroy() {
  // The callback is built again from the same object and method to name the listener that Start
  // added.
  GameEvents::RemoveListener(EventName::Theme_Changed, Callback<int>(this, &BackgroundController::OnThemeChanged));
  StateDump::Unregister(MusicSection);
}

void BackgroundController::OnThemeChanged(int theme) { ApplyTheme(theme); }

void BackgroundController::ApplyTheme(int theme) {
  // Returning before either sky is touched keeps the current one; past this check one sky is
  // switched on and the other off.
  if (theme != ThemeController::Day && theme != ThemeController::Night) return;
  const bool night = theme == ThemeController::Night;
  if (GameObject* day = dayObject.Get()) day->SetActive(!night);
  if (GameObject* nightSky = nightObject.Get()) nightSky->SetActive(night);
}
