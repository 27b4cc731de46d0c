#pragma once
// The coins earned while away: collected, or tripled by a rewarded video. The amount is paid the
// moment it is taken (collect, or the video's reward), then flies to the coin counter while the
// popup fades out. One-shot: once taken, both buttons do nothing.
#include <string>

#include "ui/TripledRewardPopup.h"

class OfflineGoldPopUp : public TripledRewardPopup {
 public:
  static constexpr const char* Path = "Popups/OfflineGoldPopup";

  // The names this popup's shared state goes by in the design.
  Handle<Label>& coinText = earningText;
  double& earning = _earning;
  bool& received = _received;
  bool& isVideoCompleted = _isVideoCompleted;
  // How long the player was away, at which rate, and what the cap held back.
  Handle<Label> receiptText;

  OfflineGoldPopUp() { waitTimeBeforeFade = 1; }

  void OnOpen(double amount) override;
  // The amount on offer grew (a new absence while the popup waited to be taken).
  void ShowAmount(double amount);
  static std::string ReceiptText();

  // Registers the popup's template under Path.
  static void RegisterTemplate();

 protected:
  double TakeReward(int times) override;
  const char* TripledEvent() const override;
};
