#pragma once
// A level counter with a ceiling and a cost curve. Subclasses give the price of one step; the
// base sums prices, counts what a budget affords and keeps the level. Paying is the owner's job:
// an upgrade returns the amount the owner then takes from its currency.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AbstractPersistentData.h"
#include "core/IDataPersistent.h"
#include "core/PersistentRecord.h"

class Upgrader : public IDataPersistent {
 public:
  class PersistentData : public PersistentRecord<PersistentData> {
   public:
    static constexpr const char* Type = "Upgrader+PersistentData";
    int32_t currentLevel = 0;
    void Fields(PersistentFields& f) override { f("currentLevel", currentLevel); }
  };
  using Handler = std::function<void(Upgrader&)>;

  static constexpr int DefaultMaxLevel = 3000;

  Upgrader();
  ~Upgrader() override = default;

  std::string Key() const override { return id; }
  virtual void Wakeup();
  // Price of the step from level n to n + 1.
  virtual double GetCost(int n) const = 0;
  virtual int MaxAllowedLevel() const { return INT_MAX; }
  virtual double GetTotalCost(int total) const;
  virtual int GetMaxLevelsCanUpgrade(double money) const;
  virtual double Upgrade();
  virtual double Upgrade(int total);
  virtual void Reset();
  std::shared_ptr<AbstractPersistentData> GetPersistentData() override;
  void BindPersistentData(std::shared_ptr<AbstractPersistentData> data) override;

  // Price of the next step, 0 at the ceiling.
  double GetCost() const;
  bool CanUpgrade(double money, int totalLevels) const;
  int CurrentLevel() const { return currentLevel; }
  // Sets the level without checks and without notifying.
  void CurrentLevel(int level) { currentLevel = level; }
  int NextLevel() const { return currentLevel == maxLevel ? -1 : currentLevel + 1; }
  bool MaxUpgraded() const { return currentLevel == maxLevel; }

  std::string id;
  int maxLevel = DefaultMaxLevel;
  std::vector<Handler> OnUpgraded;

 protected:
  void NotifyUpgraded();
  // Fills the inherited level field of a subclass record.
  void FillRecord(PersistentData& record) const { record.currentLevel = currentLevel; }
  void BindLevel(const PersistentData& record);

  int currentLevel = 0;
};
