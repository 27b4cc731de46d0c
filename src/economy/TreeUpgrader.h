#pragma once
// The level, generation and price curve of one tree type. Its upgrades pay in coins.
#include "economy/Upgrader.h"

class GameController;

class TreeUpgrader : public Upgrader {
 public:
  class TreePersistentData : public Upgrader::PersistentData {
   public:
    static constexpr const char* Type = "TreeUpgrader+TreePersistentData";
    TreePersistentData() { (void)registered; }
    int32_t seed = 0;
    std::string_view TypeName() const override { return Type; }
    void Fields(PersistentFields& f) override {
      f("seed", seed);
      Upgrader::PersistentData::Fields(f);
    }

   private:
    static inline const bool registered = PersistentDataFactory::Register<TreePersistentData>();
  };

  // Price of the step from `level`, shifted by the type's own generation, before discounts.
  double GetBaseCost(int level) const;
  // Price of the step from `level` after the tree-cost discount (may have a fraction).
  double GetCost(int level) const override;
  using Upgrader::GetCost;
  // Price of the step from `level` in generation s, after the discount.
  double GetBaseCost(int level, int s) const;
  // What levels 0 .. level - 1 of generation s cost together.
  double GetTotalCostFromLevelOne(int level, int s) const;
  // Levels per generation: skinCount * stepInLevel.
  int LevelsPerGeneration() const { return skinCount * stepInLevel; }

  // Upgrades that also take the price from the wallet. Without a wallet nothing is upgraded
  // (and the refusal logged): an upgrade is never free.
  double Upgrade() override;
  double Upgrade(int total) override;
  using Upgrader::Upgrade;

  int index = 0;
  int seed = 0;
  int skinCount = 5;
  // The wallet that pays the upgrades; the tree catalogue connects it.
  GameController* wallet = nullptr;
  int stepInLevel = 10;

 private:
  double RawCost(int level, int s) const;
};
