#pragma once
// The booster pieces of the game screen, built in code: the booster bar under the HUD (three fire
// buttons with their countdowns and activation bars, and the reload-by-video button), the booster
// panel of the Boosters tab (one row per booster), the effects layer over the board, and the
// objects that connect them to the boosters.
class GameObject;

class BoosterScreen {
 public:
  // The bar's band, between the HUD and the board.
  static constexpr float BarHeight = 170;

  // The bar, in its band under the HUD band of `hudHeight` units.
  static GameObject* BuildBar(GameObject* root, float hudHeight);
  // The panel, filling the tab container.
  static GameObject* BuildPanel(GameObject* container);
  // The particle effects, over `boardArea`.
  static GameObject* BuildEffects(GameObject* boardArea);
  // The view manager, activation-bar manager and sound listener, wired to what `root` holds.
  static void Connect(GameObject* root);
};
