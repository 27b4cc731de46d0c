#pragma once
// One tree type: the kind the player unlocks, plants, upgrades and sells. It owns the type's
// level and generation and the formulas of its prices, productions and growth time.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/AbstractPersistentData.h"
#include "core/IDataPersistent.h"
#include "core/PersistentRecord.h"
#include "economy/TreeAvatar.h"
#include "economy/TreeUpgrader.h"

class EventBus;
class GameController;

class Tree : public IDataPersistent {
 public:
  class PersistentData : public PersistentRecord<PersistentData> {
   public:
    static constexpr const char* Type = "Tree+PersistentData";
    int32_t collectCard = 0;
    int32_t indexShowUI = 0;
    bool plantting = false;
    std::shared_ptr<AbstractPersistentData> upgraderData;
    void Fields(PersistentFields& f) override {
      f("collectCard", collectCard);
      f("indexShowUI", indexShowUI);
      f("plantting", plantting);
      f("upgraderData", upgraderData);
    }
  };

  Tree() = default;
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  std::string Key() const override { return idString; }
  std::shared_ptr<AbstractPersistentData> GetPersistentData() override;
  void BindPersistentData(std::shared_ptr<AbstractPersistentData> data) override;

  // Level 0, generation 0, skins counted. Needs at least one skin.
  void Wakeup();
  // The wallet that pays for the type and the bus its upgrades are announced on.
  void Connect(GameController* wallet, EventBus* events);

  const std::string& Name() const { return name; }
  int LevelUnlocked() const { return levelUnlocked; }
  void LevelUnlocked(int value) { levelUnlocked = value; }
  bool Plantting() const { return plantting; }
  void Plantting(bool value) { plantting = value; }
  bool Activated() const { return false; }
  int CurrentLevel() const { return upgrader.CurrentLevel(); }
  int Seed() const { return upgrader.seed; }

  // Production of the newest generation at level n.
  double CalculateDps(int n) const;
  double GetBaseDps() const { return CalculateDps(upgrader.CurrentLevel()); }
  double GetBaseDps(int level) const { return CalculateDps(level); }
  double GetCurrentEffectiveDps() const { return baseDpsValue; }
  double GetCurrentEffectiveDps(int level) const { return CalculateDps(level); }
  // Base production of one planted tree of generation s while the type is at `level`.
  double GetCurrentEffectiveDps(int level, int s) const;

  bool Unlocked() const { return upgrader.seed > 0; }
  double UnlockedCost() const;
  double PlantCost() const;
  // The highest generation the formulas compute without overflow (see Formula::MaxSeed).
  int MaxSeed() const;
  bool CanUnlocked() const;
  // The first planting of a locked type starts: it is marked planting and its unlock price is
  // paid (nothing for a type already unlocked). Refused, and false, without a wallet.
  bool StartPlanting();
  bool CanUpgrade(int levels, double coin) const;
  // Growth seconds of the next planting.
  double TimePlant() const;
  // What selling a planted tree of generation s returns while the type is at `level`.
  double GetOxigenSellTree(int level, int s) const;

  const std::string& Icon(int level) const;
  const std::string& PlantTreeIcon(int level) const;
  float OxigenSpawnPosY(int s) const;

  // A planting finished growing: a new generation at level 1, no coins spent.
  void Plant();
  // Upgrades `total` levels and pays for them; returns the amount paid.
  double Upgrade(int total);
  double UpgradeX10(int total);
  // A planted tree of this type left the board: fall back to the highest generation still
  // standing (the board says which), or lock the type when none is left.
  void SellTreeToGeneration(int highestSeed);

  std::string name;
  int levelUnlocked = 1;
  bool unlockedFree = false;
  std::string idString;
  std::vector<TreeAvatar> treeAvatars;
  double baseDpsValue = 0.0;
  bool plantting = false;
  TreeUpgrader upgrader;

 private:
  // Formula::TreeDps of the type at a shifted level, remembered for the last few levels asked:
  // every production of every planted tree asks for its own, again and again.
  struct DpsMemo {
    int index = -1;
    int shiftedLevel = -1;
    double dps = 0;
  };
  double TreeDpsAt(int shiftedLevel) const;

  const TreeAvatar& AvatarForLevel(int level) const;
  void OnUpgraded();
  void DispatchUpgradeTree(bool upgradeX10);

  GameController* wallet = nullptr;
  EventBus* events = nullptr;
  mutable std::array<DpsMemo, 4> dpsMemo;
  mutable size_t nextDpsMemo = 0;
};
