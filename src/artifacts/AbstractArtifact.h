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
#include "economy/UpgradableItem.h"

class AbstractArtifact : public UpgradableItem {
 public:
  static constexpr const char* RecordType = "AbstractArtifact+PersistentData";
  using PersistentData = LevelRecord<AbstractArtifact>;

  std::shared_ptr<AbstractPersistentData> GetPersistentData() override;
  // Takes the saved level; an unlocked artifact then writes its modifier at once.
  void BindPersistentData(std::shared_ptr<AbstractPersistentData> data) override;

  // Rich text for the panel.
  virtual std::string Description() const = 0;
  // Level 0 (locked).
  virtual void WakeUp();
  // Writes the current value into its Formula modifier.
  virtual void UpgadeValue() = 0;
  // The artifact's code in the analytics events ("ALL_GOLD_BONUS", ...).
  virtual std::string AnalyticsCode() const = 0;

  // Unlocked from level 1 on; GetValue(n) of each artifact is the percentage at level n.
  bool Unlocked() const { return upgrader.CurrentLevel() > 0; }

  // The catalogue's wallet, bus and commit.
  void Connect(ArtifactContext* value) { context = value; }

  std::string Name;
  ArtifactUpgrader upgrader;

 protected:
  Upgrader& Levels() override { return upgrader; }
  GameController* Wallet() const override;
  // A level is paid in relics.
  void Spend(GameController& wallet, double price) override;
  // The modifier follows the new level before the purchase is committed.
  void Bought() override;
  const char* KindName() const override { return "Artifact"; }

  // The percentage as the descriptions write it: the shortest text of the double ("5", "2.5").
  static std::string ValueText(double value);
  // The coin balance announced again, so every discounted price label recomputes.
  void AnnounceCoins() const;

  ArtifactContext* context = nullptr;
};
