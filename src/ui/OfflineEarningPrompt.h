#pragma once
// Asks the offline earnings for an amount when the game starts and when it comes back from the
// background, and offers it in the offline popup. When another popup is open the offer waits
// until it has closed; an offer already on screen is not offered twice. Stores the moment the
// player leaves when the app goes to the background or quits.
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class OfflineGoldPopUp;

class OfflineEarningPrompt : public Component {
 public:
  static constexpr float DelayBeforeOffer = 0.1f;

  // Measures the absence and offers what is owed.
  void Check();

 protected:
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  Routine OfferWhenFree();
  // The offline popup on screen whose amount is still to be taken, or null.
  static OfflineGoldPopUp* OpenOffer();

  RoutineHandle offering;
};
