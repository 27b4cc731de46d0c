/*
 * Runs a button's action after a grow-and-shrink animation made of two chained tweens of 0.05
 * seconds.
 */
#include "ui/BaseButton.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"

namespace {
constexpr float HalfPressSeconds = 0.05f;
}

void BaseButton::Start() {
  if (auto* button = Owner().GetComponent<Button>()) listenerId = button->AddListener([this] { ButtonClick(); });
}

void BaseButton::OnDestroy() {
  if (listenerId < 0) return;
  if (auto* button = Owner().GetComponent<Button>()) button->RemoveListener(listenerId);
  listenerId = -1;
}

void BaseButton::ButtonClick() {
  // A second run started midway would take the enlarged scale as the resting one and leave the
  // button too big.
  if (isAnimRun) return;
  isAnimRun = true;
  if (playsButtonCue && SoundManager::instance) SoundManager::instance->PlaySoundButton();
  GameObject* object = &Owner();
  const Vec2 resting = object->Transform().LocalScale();
  // At 120 percent, a resting scale of 0.5 peaks at 0.6.
  const Vec2 peak = resting * (percentScale / 100.0f);
  auto grow = Tweens::ScaleTo(object, peak, HalfPressSeconds);
  grow->OnComplete([this, object, resting] {
    Tweens::ScaleTo(object, resting, HalfPressSeconds)->OnComplete([this] {
      // Cleared before the action, so nothing of this object is touched once the action has run.
      isAnimRun = false;
      if (completedAnimCallback) completedAnimCallback();
    });
  });
}
