#pragma once
// One floating "+N" production number; taken from the pool "Oxigen" and returned at the end of
// its rise. It rises in the board's scrolled content, so it scrolls with the board and is clipped
// to it, and starts low enough that its whole rise stays inside the board. A number that another
// production of the same tree joins shortly after it appeared adds it instead of a new number
// piling up on it.
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "ui/Palette.h"

class GameObject;
class Label;

class OxigenView : public Component {
 public:
  // Numbers of one source closer together than this merge: a new number would still overlap.
  static constexpr double MergeSeconds = 0.35;

  static GameObject* Build(GameObject* parent);
  // `source` names who produced it (a tree's view), for Merge.
  void Init(double oxigen, bool isCritical, const void* source = nullptr);
  // Adds a production of `source` to this number while it is fresh and alike (both critical or
  // neither); false when a number of its own should show.
  bool Merge(double oxigen, bool isCritical, const void* source);
  double Amount() const { return amount; }

  Label* oxigenText = nullptr;
  Label* shadowText = nullptr;
  Color nonCriticalTextColor = Palette::OxygenNumber;
  Color criticalTextColor = Palette::OxygenCriticalNumber;

 private:
  void StopTweens();
  void ShowAmount();
  void KeepRiseInsideBoard();
  TweenPtr scaleTween, riseTween;
  double amount = 0;
  bool critical = false;
  const void* source = nullptr;
  double startedAt = 0;
};
