/*
 * Runs one tree type through planting, upgrading, selling and saving. Wakeup must come first,
 * since the skin lookups divide by the step it sets; Connect then supplies the payer and the bus.
 * StartPlanting takes the price, and Plant later opens the next generation when growth ends.
 * Production depends on level and generation together, folded into one shifted level.
 * `baseDpsValue` caches the newest generation's production, so code that sets level or generation
 * directly must recompute it.
 */
#include "economy/Tree.h"

#include <algorithm>
#include <cmath>

#include "core/EventBus.h"
#include "core/EventName.h"
#include "core/GameController.h"
#include "core/SavePoint.h"
#include "economy/Formula.h"
#include "economy/LevelManager.h"
#include "economy/PlantTreeData.h"
#include "platform/log/Log.h"

void Tree::Wakeup() {
  upgrader.CurrentLevel(0);
  upgrader.seed = 0;
  upgrader.skinCount = static_cast<int>(treeAvatars.size());
  // Integer division, so there must be at least one skin, and maxLevel must not be below the skin
  // count or the step becomes 0.
  upgrader.stepInLevel = upgrader.maxLevel / upgrader.skinCount;
  // Keeps the cached production in step with upgrades. Each call of Wakeup would add another
  // callback.
  upgrader.OnUpgraded.push_back([this](Upgrader&) { OnUpgraded(); });
}

void Tree::OnUpgraded() { baseDpsValue = CalculateDps(upgrader.CurrentLevel()); }

double Tree::CalculateDps(int n) const {
  int shifted = Formula::Shifted(n, upgrader.seed, upgrader.maxLevel, upgrader.LevelsPerGeneration());
  return TreeDpsAt(shifted);
}

// Older generations ignore `level`. With maxLevel 100, 50 levels per generation, seed 3 and level
// 20, generation 1 reads level 100, generation 2 reads 100 + 2 * 50 = 200, and generation 3 reads
// 20 + 3 * 50 = 170.
double Tree::GetCurrentEffectiveDps(int level, int s) const {
  int generationLevels = upgrader.LevelsPerGeneration();
  int l;
  if (s < upgrader.seed) {
    // An earlier generation produces at its full level.
    l = s == 1 ? upgrader.maxLevel : upgrader.maxLevel + s * generationLevels;
  } else if (s != 1) {
    l = std::min(upgrader.maxLevel, level) + s * generationLevels;
  } else {
    l = level;
  }
  return TreeDpsAt(l);
}

double Tree::TreeDpsAt(int shiftedLevel) const {
  for (const DpsMemo& memo : dpsMemo)
    if (memo.index == upgrader.index && memo.shiftedLevel == shiftedLevel) return memo.dps;
  // The slots are filled in turn, so a fifth distinct level replaces the oldest. The type's index
  // is part of the match, so a changed index cannot return a stale value.
  DpsMemo& slot = dpsMemo[nextDpsMemo];
  nextDpsMemo = (nextDpsMemo + 1) % dpsMemo.size();
  slot = {upgrader.index, shiftedLevel, Formula::TreeDps(upgrader.index, shiftedLevel)};
  return slot.dps;
}

double Tree::UnlockedCost() const { return unlockedFree ? 0.0 : upgrader.GetCost(0); }

// Only the first generation costs coins; once seed is above 0, planting is free.
double Tree::PlantCost() const { return upgrader.seed <= 0 ? UnlockedCost() : 0.0; }

void Tree::Connect(GameController* payer, EventBus* bus) {
  wallet = payer;
  events = bus;
  // The upgrader pays for levels itself and needs the same wallet.
  upgrader.wallet = payer;
}

bool Tree::CanUnlocked() const {
  // Without a wallet the balance counts as 0, so only a free type can pass.
  double coin = wallet ? wallet->GetCoin() : 0.0;
  const double cost = UnlockedCost();
  return LevelManager::Instance()->CurrentLevel().Index() >= levelUnlocked && std::isfinite(cost) && coin >= cost;
}

bool Tree::CanUpgrade(int levels, double coin) const {
  // Tests the price of all `levels` together; a balance that covers only some of them is refused.
  const double cost = upgrader.GetTotalCost(levels);
  return upgrader.CurrentLevel() < upgrader.maxLevel && std::isfinite(cost) && coin >= cost;
}

bool Tree::StartPlanting() {
  if (!wallet) {
    Log::Error("Planting {} refused: no wallet to pay it", name);
    return false;
  }
  // Both refusals come before any change, so a failed start leaves flag and coins untouched.
  if (!std::isfinite(PlantCost())) {
    Log::Error("Planting {} refused: its price is not a number", name);
    return false;
  }
  plantting = true;
  wallet->SpendCoin(PlantCost());
  // Requested after both the flag and the payment, so that the save holds the two together.
  SavePoint::Request("planting");
  return true;
}

double Tree::TimePlant() const {
  // The very first planting of the type with index 0 takes one second, whatever the time
  // multiplier.
  if (upgrader.index == 0 && upgrader.seed == 0) return 1.0;
  return Formula::TreePlantTime(upgrader.index, Formula::TimeMultiplier());
}

// An older generation returns the full cost of generations 0 to s - 1. The newest adds its own
// cost up to `level`: for s = 3 that is generations 0, 1 and 2 in full plus part of 3. Generation
// 1, while newest, returns only its own part.
double Tree::GetOxigenSellTree(int level, int s) const {
  auto completedGenerations = [this](int count) {
    double sum = 0.0;
    for (int g = 0; g < count; ++g) sum += upgrader.GetTotalCostFromLevelOne(upgrader.maxLevel, g);
    return sum;
  };
  if (s < upgrader.seed) return completedGenerations(s);
  if (s == 1) return upgrader.GetTotalCostFromLevelOne(level, 1);
  if (s < 2) return 0.0;
  return completedGenerations(s) + upgrader.GetTotalCostFromLevelOne(level, s);
}

const TreeAvatar& Tree::AvatarForLevel(int level) const {
  int count = static_cast<int>(treeAvatars.size());
  // With maxLevel 100 and 4 skins the step is 25: level 60 picks skin 2, and level 100 would pick
  // 4 but is clamped to 3.
  return treeAvatars[std::clamp(level / upgrader.stepInLevel, 0, count - 1)];
}

const std::string& Tree::Icon(int level) const { return AvatarForLevel(level).icon; }

const std::string& Tree::PlantTreeIcon(int level) const { return AvatarForLevel(level).plantTreeIcon; }

float Tree::OxigenSpawnPosY(int s) const {
  // Older generations stand at full level, so they use the last skin's position.
  if (s < upgrader.seed) return treeAvatars.back().spawnOxigenPos;
  return AvatarForLevel(upgrader.CurrentLevel()).spawnOxigenPos;
}

void Tree::Plant() {
  if (upgrader.CurrentLevel() <= upgrader.maxLevel) {
    upgrader.seed += 1;
    // The level restarts at 0 so that the single step below brings the new generation to level 1.
    upgrader.CurrentLevel(0);
    // The planting was paid when it started: step without spending.
    upgrader.Upgrader::Upgrade();
  }
  // Sent after the change, because the payload reads the new level and generation.
  DispatchUpgradeTree(false);
  // The countdown is gone from the store already: the grown tree must follow it there.
  SavePoint::Request("growth ended");
}

double Tree::Upgrade(int total) {
  double paid = upgrader.Upgrade(total);
  DispatchUpgradeTree(true);
  SavePoint::Request("tree upgrade");
  return paid;
}

double Tree::UpgradeX10(int total) { return Upgrade(total); }

// Selling the last tree sets generation 0, so the next planting costs the unlock price again.
// Falling back, say from generation 3 to 2, sets the full level, since older generations had
// completed theirs. If the newest still stands, its level is kept.
void Tree::SellTreeToGeneration(int highestSeed) {
  if (highestSeed <= 0) {
    upgrader.CurrentLevel(0);
    upgrader.seed = 0;
  } else if (highestSeed != upgrader.seed) {
    upgrader.seed = highestSeed;
    upgrader.CurrentLevel(upgrader.maxLevel);
  }
  baseDpsValue = CalculateDps(upgrader.CurrentLevel());
}

void Tree::DispatchUpgradeTree(bool upgradeX10) {
  if (!events) return;
  events->Dispatch(EventName::On_Upgrade_Tree,
                   PlantTreeData(idString, PlantTreeIcon(upgrader.CurrentLevel()), upgrader.seed, upgradeX10));
}

// Only level, generation and the planting flag are filled in; the record's other fields keep their
// defaults.
std::shared_ptr<AbstractPersistentData> Tree::GetPersistentData() {
  auto upgraderData = std::make_shared<TreeUpgrader::TreePersistentData>();
  upgraderData->currentLevel = upgrader.CurrentLevel();
  upgraderData->seed = upgrader.seed;
  auto record = std::make_shared<PersistentData>();
  record->plantting = plantting;
  record->upgraderData = upgraderData;
  return record;
}

int Tree::MaxSeed() const { return Formula::MaxSeed(upgrader.maxLevel, upgrader.LevelsPerGeneration()); }

void Tree::BindPersistentData(std::shared_ptr<AbstractPersistentData> data) {
  auto record = AbstractPersistentData::Cast<PersistentData>(data);
  // A level part that did not read (absent, or of no known class) keeps the type's start; one of
  // another class refuses the whole record.
  if (!record->upgraderData) {
    Log::Error("Tree {}: its record holds no level; kept at the start", idString);
    plantting = record->plantting;
    baseDpsValue = CalculateDps(upgrader.CurrentLevel());
    return;
  }
  // This cast comes before the first assignment, so a refused record leaves the tree as it was.
  auto upgraderData = AbstractPersistentData::Cast<TreeUpgrader::TreePersistentData>(record->upgraderData);
  plantting = record->plantting;
  // A stored level of 130 with maxLevel 100 is read as 100, and a negative one as 0.
  const int level = std::clamp(upgraderData->currentLevel, 0, upgrader.maxLevel);
  if (level != upgraderData->currentLevel)
    Log::Error("Tree {}: stored level {} is out of range; read as {}", idString, upgraderData->currentLevel, level);
  upgrader.CurrentLevel(level);
  // The upper bound keeps a damaged record from pushing the formulas into overflow.
  const int seed = std::clamp(upgraderData->seed, 0, MaxSeed());
  if (seed != upgraderData->seed)
    Log::Error("Tree {}: stored generation {} is out of range; read as {}", idString, upgraderData->seed, seed);
  upgrader.seed = seed;
  // Computed last, since it needs both the restored level and the restored generation.
  baseDpsValue = CalculateDps(upgrader.CurrentLevel());
}
