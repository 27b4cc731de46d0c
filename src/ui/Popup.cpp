#include "ui/Popup.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "ui/BaseScene.h"

void Popup::Start() {
  closing = false;
  Owner().Transform().SetLocalScale({0, 0});
  Tweens::ScaleTo(&Owner(), 1.0f, 0.3f)->SetEase(Ease::OutBack);
}

void Popup::Close() {
  if (closing) return;
  closing = true;
  if (auto* scene = parentScene.Get()) scene->ClosePopup();
  GameObject::Destroy(&Owner());
}

void Popup::FadePanel(float time) {
  if (auto* scene = parentScene.Get()) scene->FadePanel(time);
}
