#pragma once
// The scarecrow: passive. Its value is what the player earns per second while away, a share of
// the summed base production T of the planted trees: ceil(T x (3n + 5) / 100).
#include "boosters/AbstractPowerup.h"

class ScareCrowPowerUp : public AbstractPowerup {
 public:
  std::string DescriptionAt(double value) const override;
  double GetValue(int n) const override;
  // The same for a given T.
  static double ValueFor(double totalBaseDps, int n);
  std::optional<PowerUpType> Type() const override { return std::nullopt; }
  std::string AnalyticsCode() const override { return "BOOSTER_SCARECROW"; }

 protected:
  std::unique_ptr<Upgrader> MakeUpgrader() const override;
};
