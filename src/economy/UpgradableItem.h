#pragma once
// What a booster and an artifact share: an id and an icon, and a level bought one step at a time
// from an upgrader. A purchase is paid from the wallet and committed by the catalogue with the
// balance that paid it. Only the level is in the record, which each kind names itself.
#include <memory>
#include <string>

#include "core/AbstractPersistentData.h"
#include "core/IDataPersistent.h"
#include "core/PersistentFields.h"
#include "core/PersistentRecord.h"
#include "economy/Upgrader.h"

class GameController;

class UpgradableItem : public IDataPersistent {
 public:
  // The record of an item of class Kind: the upgrader's record as `upgradeData`, stored under the
  // class name Kind::RecordType.
  template <class Kind>
  class LevelRecord : public PersistentRecord<LevelRecord<Kind>> {
   public:
    static constexpr const char* Type = Kind::RecordType;
    std::shared_ptr<AbstractPersistentData> upgradeData;
    void Fields(PersistentFields& f) override { f("upgradeData", upgradeData); }
  };

  UpgradableItem() = default;
  ~UpgradableItem() override = default;
  UpgradableItem(const UpgradableItem&) = delete;
  UpgradableItem& operator=(const UpgradableItem&) = delete;

  std::string Key() const override { return id; }

  // The value at level n.
  virtual double GetValue(int n) const = 0;
  double GetCurrentValue() const { return GetValue(CurrentLevel()); }
  int CurrentLevel() const { return Levels().CurrentLevel(); }
  bool CanUpgrade(double money, int levels) const { return Levels().CanUpgrade(money, levels); }
  // One level, paid and committed with the balance at once; returns the price paid (0, and
  // nothing bought, without a wallet or at the maximum level).
  double Upgrade();

  std::string icon;
  std::string id;

 protected:
  virtual Upgrader& Levels() = 0;
  const Upgrader& Levels() const { return const_cast<UpgradableItem*>(this)->Levels(); }

  // The wallet that pays, null when the item is not in a catalogue.
  virtual GameController* Wallet() const = 0;
  // Takes the price from the kind's currency.
  virtual void Spend(GameController& wallet, double price) = 0;
  // After a level is paid: the kind's effect, then the catalogue's commit.
  virtual void Bought() = 0;
  // "Booster", "Artifact": for the log.
  virtual const char* KindName() const = 0;

  // The kind's LevelRecord of the current level, and the level taken back from one.
  template <class Record>
  std::shared_ptr<AbstractPersistentData> MakeLevelRecord() {
    auto record = std::make_shared<Record>();
    record->upgradeData = Levels().GetPersistentData();
    return record;
  }
  template <class Record>
  void BindLevelRecord(std::shared_ptr<AbstractPersistentData> data) {
    auto record = AbstractPersistentData::Cast<Record>(data);
    if (record->upgradeData) Levels().BindPersistentData(record->upgradeData);
  }
};
