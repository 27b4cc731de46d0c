#pragma once
// The wheel's pieces of the game screen, built in code: the wheel section of the Shop tab (the
// wheel with its slot icons and pointer, the four state buttons, the countdown) and the reward
// popup's template.
class GameObject;

class SpinScreen {
 public:
  static constexpr float SectionWidth = 1080;
  static constexpr float SectionHeight = 640;

  // The section, SectionWidth x SectionHeight, anchored at the top centre of `parent`; returns
  // its root ("spinSection").
  static GameObject* BuildSection(GameObject* parent);
  static void RegisterTemplates();
};
