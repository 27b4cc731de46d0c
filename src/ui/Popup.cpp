/*
 * Runs a popup's life from its opening growth to its removal. Both ways out, a direct Close and
 * the delayed fade, end in Close, which tells the scene before the object is destroyed.
 */
#include "ui/Popup.h"

#include "core/PlayerOptions.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "ui/BaseScene.h"

void Popup::Start() {
  closing = false;
  // Reduced motion: a plain grow without the overshoot.
  Owner().Transform().SetLocalScale({0, 0});
  Tweens::ScaleTo(&Owner(), 1.0f, PlayerOptions::ReducedMotion() ? 0.15f : 0.3f)
      ->SetEase(PlayerOptions::ReducedMotion() ? Ease::OutCubic : Ease::OutBack);
}

void Popup::Close() {
  if (closing) return;
  // Set before the scene is told, so a Close call coming back from ClosePopup returns at once.
  closing = true;
  if (auto* scene = parentScene.Get()) scene->ClosePopup();
  GameObject::Destroy(&Owner());
}

void Popup::FadeOutAndClose(float delay, float fadeTime, std::function<void()> onFade) {
  // The popup may be closed during the delay or the fade; each delayed step checks this handle and
  // then does nothing.
  Handle<Popup> self(this);
  Tweens::DelayedCall(this, delay, [self, fadeTime, onFade = std::move(onFade)] {
    if (!self) return;
    for (auto* graphic : self->Owner().GetComponentsInChildren<Graphic>()) Tweens::Fade(graphic, 0, fadeTime);
    self->FadePanel(fadeTime);
    if (onFade) onFade();
    Tweens::DelayedCall(self.Get(), fadeTime, [self] {
      if (self) self->Close();
    });
  });
}

void Popup::FadePanel(float time) {
  if (auto* scene = parentScene.Get()) scene->FadePanel(time);
}
