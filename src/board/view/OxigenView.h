#pragma once
// One floating "+N" production number; taken from the pool "Oxigen" and returned at the end of
// its rise.
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "ui/Palette.h"

class GameObject;
class Label;

class OxigenView : public Component {
 public:
  static GameObject* Build(GameObject* parent);
  void Init(double oxigen, bool isCritical);

  Label* oxigenText = nullptr;
  Label* shadowText = nullptr;
  Color nonCriticalTextColor = Palette::OxygenNumber;
  Color criticalTextColor = Palette::OxygenCriticalNumber;

 private:
  void StopTweens();
  TweenPtr scaleTween, riseTween;
};
