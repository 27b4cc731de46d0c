#pragma once
// The coins earned while away: collected, or tripled by a rewarded video. The amount is paid the
// moment it is taken (collect, or the video's reward), then flies to the coin counter while the
// popup fades out. One-shot: once taken, both buttons do nothing.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "ui/Popup.h"

class GameObject;
class Label;

class OfflineGoldPopUp : public Popup {
 public:
  static constexpr const char* Path = "Popups/OfflineGoldPopup";

  Handle<Label> coinText;
  // How long the player was away, at which rate, and what the cap held back.
  Handle<Label> receiptText;
  Handle<GameObject> x3Button;
  float fadeTime = 0.5f;
  float waitTimeBeforeFade = 1;
  float timeTextAnim = 0.05f;
  double earning = 0;
  bool received = false;
  bool isVideoCompleted = false;

  void OnOpen(double amount);
  // The amount on offer grew (a new absence while the popup waited to be taken).
  void ShowAmount(double amount);
  static std::string ReceiptText();
  void Collect();
  void OnWatchVideoX3Completed();
  void PlaySoundCollectOxy();
  void PlaySoundButtonTap();
  void PlayHidePopup();

  // Registers the popup's template under Path.
  static void RegisterTemplate();

 protected:
  void Update() override;

 private:
  Routine CountUpAndFly(double paid);
  void FlyCoins(double amount);
  void FadeOutAndClose();
};
