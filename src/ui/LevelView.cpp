/*
 * Polls the level manager once a second and switches the HUD between two states: number and bar
 * while the oxygen meter fills, or the level-up button once it is full. Refresh derives the whole
 * display from the current level, so it can be called at any time. A click advances the level and
 * refreshes at once instead of waiting for the next tick.
 */
#include "ui/LevelView.h"

#include <algorithm>
#include <cmath>

#include "economy/LevelManager.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/SoundManager.h"
#include "session/Bootstrap.h"

namespace {
constexpr float BarTweenSeconds = 0.2f;

// Nearest whole number, halves to the even neighbour.
double RoundHalfEven(double value) {
  // Ties go to the even side: 2.5 gives 2 and 3.5 gives 4.
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction < 0.5) return floor;
  if (fraction > 0.5) return floor + 1;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

void SetActive(const Handle<GameObject>& object, bool active) {
  if (auto* o = object.Get()) o->SetActive(active);
}
}  // namespace

void LevelView::Start() {
  levelManager = LevelManager::Instance();
  StartRoutine(RefreshEverySecond());
}

Routine LevelView::RefreshEverySecond() {
  while (true) {
    Refresh();
    co_await WaitForSeconds(1.0f);
  }
}

void LevelView::Refresh() {
  // If no manager existed at Start, the view stays as it is until a click fetches one.
  if (!levelManager) return;
  Level& level = levelManager->CurrentLevel();
  if (auto* label = levelText.Get()) label->SetText(std::to_string(level.Index()));
  const double current = RoundHalfEven(level.CurrentOxigen());
  const double target = RoundHalfEven(level.MaxOxigen());
  if (current < target) {
    SetActive(levelUpButton, false);
    // Rearms the sound: it plays once when the meter is first seen full, not on every tick while
    // the button waits.
    showLevelUpFirstTime = false;
    SetActive(progressParent, true);
    if (auto* label = levelText.Get()) label->Owner().SetActive(true);
    const float fill = std::clamp(levelManager->PercentOxigen(), 0.0f, 1.0f);
    if (auto* bar = progress.Get()) {
      // An older tween would go on writing the fill. An empty bar is set directly, so it does not
      // visibly drain after a level-up.
      Tweens::KillTarget(bar);
      if (fill <= 0) bar->SetFillAmount(fill);
      else Tweens::FillTo(bar, fill, BarTweenSeconds);
    }
    return;
  }
  SetActive(levelUpButton, true);
  SetActive(progressParent, false);
  if (auto* label = levelText.Get()) label->Owner().SetActive(false);
  if (!showLevelUpFirstTime) {
    showLevelUpFirstTime = true;
    if (SoundManager::instance) SoundManager::instance->PlayLevelUp();
  }
}

void LevelView::OnLevelUpButtonClick() {
  if (Bootstrap::Instance() && !Bootstrap::Instance()->TryGuardedClick("Level up")) return;
  if (!levelManager) levelManager = LevelManager::Instance();
  // Tested on the unrounded values at the moment of the click.
  if (levelManager->CurrentLevel().CurrentOxigen() >= levelManager->CurrentLevel().MaxOxigen()) {
    levelManager->NextLevel();
    Refresh();
  }
}
