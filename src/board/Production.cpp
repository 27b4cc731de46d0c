#include "board/Production.h"

#include "board/PlantTree.h"
#include "core/GameController.h"
#include "economy/LevelManager.h"

Production::Production(GameController& wallet, LevelManager& level) : wallet(wallet), level(level) {}

SpecialNumber Production::Credit(const PlantTree& tree) {
  SpecialNumber produced = tree.GetOxigen();
  wallet.AddCoin(produced.value);
  level.AddOxigen(produced.value);
  return produced;
}

void Production::CreditAutoTapTick(const std::vector<const PlantTree*>& trees, std::vector<SpecialNumber>& oxygen) {
  oxygen.resize(trees.size());
  double coins = 0;
  for (size_t i = 0; i < trees.size(); ++i) {
    if (!trees[i]) continue;
    oxygen[i] = trees[i]->GetOxigen();
    level.AddOxigen(oxygen[i].value);
    coins += trees[i]->GetOxigen().value;
  }
  wallet.AddCoin(coins);
}
