#pragma once
// Credits what planted trees produce. One production is one draw of the tree's output (with its
// critical chance) credited in one call: the coins to the wallet and the same amount of oxygen to
// the level. Taps, the automatic production and gold rain's auto-tap all credit through here;
// the draw comes back for the floating number.
#include <vector>

#include "economy/SpecialNumber.h"

class GameController;
class LevelManager;
class PlantTree;

class Production {
 public:
  Production(GameController& wallet, LevelManager& level);

  // A tap or the once-a-second production: coins and oxygen of one draw.
  SpecialNumber Credit(const PlantTree& tree);

  // One tick of the auto-tap loop over `trees`: every tree yields the oxygen of one draw (kept in
  // `oxygen`, by position, for the numbers) and the coins of a second, independent draw; the
  // coins of the whole tick are credited at once, one balance change a tick. Allocates nothing
  // once `oxygen` has grown to the size of the list.
  void CreditAutoTapTick(const std::vector<const PlantTree*>& trees, std::vector<SpecialNumber>& oxygen);

 private:
  GameController& wallet;
  LevelManager& level;
};
