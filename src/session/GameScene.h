#pragma once
// Builds the game scene: every object's creation step runs before any first frame, in the order
// configuration manager, timer ticker, currencies, catalogues.
class GameScene {
 public:
  static constexpr const char* Name = "GameScene";
  static void Build();
};
