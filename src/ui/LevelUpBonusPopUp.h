#pragma once
// The popup of every level-up: the bonus is collected, or tripled by a rewarded video; either
// way the coins fly to the counter, the popup fades out and the rating follow-up runs.
#include <string>

#include "ui/TripledRewardPopup.h"

class LevelUpBonusPopUp : public TripledRewardPopup {
 public:
  static constexpr const char* Path = "Popups/LevelUpBonusPopup";
  static constexpr const char* RateShowKey = "Rate_Show_Key";

  std::string _owedKey;

  using TripledRewardPopup::OnOpen;
  // The bonus owed under `owedKey` since the level-up: it stays owed until its coins have landed.
  void OnOpen(double earning, std::string owedKey);

  // Registers the popup's template under Path.
  static void RegisterTemplate();

 protected:
  double TakeReward(int times) override;
  void LaunchCoins(FlyViewManager& flyer, double amount, Vec2 from) override;
  void LandWithoutFlight(double amount) override;
  const char* TripledEvent() const override;
  void OnFade() override;
};
