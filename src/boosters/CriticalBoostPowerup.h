#pragma once
// Critical boost: every production's critical chance is 20 points higher while it runs.
#include "boosters/AbstractPowerup.h"

class CriticalBoostPowerup : public AbstractPowerup {
 public:
  std::string DescriptionAt(double value) const override;
  // n + 9: seconds of the active period, and of the recharge beyond its 4 minutes.
  double GetValue(int n) const override { return n + 9.0; }
  std::optional<PowerUpType> Type() const override { return PowerUpType::CriticalBoost; }
  std::string AnalyticsCode() const override { return "BOOSTER_CRITICAL"; }

 protected:
  std::unique_ptr<Upgrader> MakeUpgrader() const override;
  int RechargeMinutes() const override { return 4; }
  void SetEffect(bool on) override;
};
