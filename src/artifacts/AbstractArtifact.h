#pragma once
// An artifact: a permanent upgrade bought with relics. Locked at level 0; the first purchase
// unlocks it, each further one raises its level. The level gives a percentage that the artifact
// writes into one of Formula's modifiers (UpgadeValue), when a saved unlocked artifact is loaded
// and after every purchase. Only the level is in the artifact's record.
#include <memory>
#include <string>

#include "artifacts/ArtifactContext.h"
#include "artifacts/ArtifactUpgrader.h"
#include "core/AbstractPersistentData.h"
#include "core/IDataPersistent.h"
#include "core/PersistentRecord.h"

class AbstractArtifact : public IDataPersistent {
 public:
  class PersistentData : public PersistentRecord<PersistentData> {
   public:
    static constexpr const char* Type = "AbstractArtifact+PersistentData";
    std::shared_ptr<AbstractPersistentData> upgradeData;
    void Fields(PersistentFields& f) override { f("upgradeData", upgradeData); }
  };

  AbstractArtifact() = default;
  ~AbstractArtifact() override = default;
  AbstractArtifact(const AbstractArtifact&) = delete;
  AbstractArtifact& operator=(const AbstractArtifact&) = delete;

  std::string Key() const override { return id; }
  std::shared_ptr<AbstractPersistentData> GetPersistentData() override;
  // Takes the saved level; an unlocked artifact then writes its modifier at once.
  void BindPersistentData(std::shared_ptr<AbstractPersistentData> data) override;

  // Rich text for the panel.
  virtual std::string Description() const = 0;
  // Level 0 (locked).
  virtual void WakeUp();
  // The percentage at level n.
  virtual double GetValue(int n) const = 0;
  // Writes the current value into its Formula modifier.
  virtual void UpgadeValue() = 0;
  // The artifact's code in the analytics events ("ALL_GOLD_BONUS", ...).
  virtual std::string AnalyticsCode() const = 0;

  bool Unlocked() const { return upgrader.CurrentLevel() > 0; }
  int CurrentLevel() const { return upgrader.CurrentLevel(); }
  double GetCurrentValue() const { return GetValue(upgrader.CurrentLevel()); }
  bool CanUpgrade(double relics, int levels) const { return upgrader.CanUpgrade(relics, levels); }
  // One level, paid in relics and committed with the balance at once; returns the price paid
  // (0, and nothing bought, without a wallet or at the maximum level).
  double Upgrade();

  // The catalogue's wallet, bus and commit.
  void Connect(ArtifactContext* value) { context = value; }

  std::string icon;
  std::string Name;
  std::string id;
  ArtifactUpgrader upgrader;

 protected:
  // The percentage as the descriptions write it: the shortest text of the double ("5", "2.5").
  static std::string ValueText(double value);
  // The coin balance announced again, so every discounted price label recomputes.
  void AnnounceCoins() const;

  ArtifactContext* context = nullptr;
};
