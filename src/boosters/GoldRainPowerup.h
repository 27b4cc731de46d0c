#pragma once
// Gold rain: ten automatic taps a second on every grown tree while it runs.
#include "boosters/AbstractPowerup.h"

class GoldRainPowerup : public AbstractPowerup {
 public:
  std::string DescriptionAt(double value) const override;
  // n + 4: seconds of the active period, and of the recharge beyond its 5 minutes.
  double GetValue(int n) const override { return n + 4.0; }
  std::optional<PowerUpType> Type() const override { return PowerUpType::GoldRain; }
  std::string AnalyticsCode() const override { return "BOOSTER_RAIN"; }

 protected:
  std::unique_ptr<Upgrader> MakeUpgrader() const override;
  int RechargeMinutes() const override { return 5; }
  void SetEffect(bool on) override;
};
