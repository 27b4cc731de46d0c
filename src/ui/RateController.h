#pragma once
// The rating prompt: after a level-up bonus popup has faded, offers the rate popup every
// `stepRate` levels above `levelAllowShowPopupRate`, with a chance of `percentShowRatePopup`
// percent, until the player presses a rate button ("Rate_Show_Key" false).
#include "economy/IRatePromptCheck.h"
#include "platform/scene/Component.h"
#include "session/SessionInstance.h"

class GameConfig;

class RateController : public Component, public SessionInstance<RateController>, public IRatePromptCheck {
 public:
  using SessionInstance<RateController>::Instance;
  static constexpr const char* Rate_Show_Key = "Rate_Show_Key";

  void CheckAndShowRatePopup() override;

  // Whether the prompt is due at `level` for the draw `roll` (0..99).
  static bool IsPromptDue(const GameConfig& config, int level, int roll);
  // The player has rated: the prompt never comes again (stored at once).
  static void MarkRated();
  static bool ShowsPrompt();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
