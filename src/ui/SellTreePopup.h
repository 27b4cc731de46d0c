#pragma once
// The popup of a sale. The coins were paid when the tree was sold; the popup shows them flying to
// the counter, or offers to triple them with a rewarded video, whose extra two thirds are paid
// the moment the video's reward arrives.
#include "ui/TripledRewardPopup.h"

class SellTreePopup : public TripledRewardPopup {
 public:
  static constexpr const char* Path = "Popups/SellTreePopup";

  // Registers the popup's template under Path.
  static void RegisterTemplate();

 protected:
  double TakeReward(int times) override;
  const char* TripledEvent() const override;
};
