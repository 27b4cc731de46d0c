#pragma once
// The sell area of move mode: a dragged tree let go over it is sold. It grows while a dragged tree
// hovers it, and slides into view with move mode.
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "session/SessionInstance.h"

class GameObject;

class SellTree : public Component, public SessionInstance<SellTree> {
 public:
  static constexpr float HoverScale = 1.2f;
  static constexpr float ScaleSeconds = 0.25f;
  static constexpr float SlideSeconds = 0.5f;
  // How far the area rises from its rest below the screen edge when move mode starts.
  static constexpr float Rise = 200;

  // The area at the bottom right of `screen`, resting below the screen edge.
  static SellTree* Build(GameObject* screen);

  void Show();
  void Hide();
  bool Showing() const { return showing; }
  // Move mode starts or ends: the area slides in (after `delay` seconds, with the done button) or
  // out.
  void SlideIn(float delay = 0);
  void SlideOut();

  bool showing = false;
  // The coins of the last sale of this run, for the state dump.
  double lastSale = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ScaleTo(float scale);
  bool shown = false;
  TweenPtr scaleTween;
};
