#pragma once
// The rating follow-up after a level-up bonus: asks the rating controller whether to offer the
// rating prompt. The rating screens connect the real check; until then nothing is offered.
class IRatePromptCheck {
 public:
  virtual ~IRatePromptCheck() = default;
  virtual void CheckAndShowRatePopup() = 0;

  static IRatePromptCheck* Instance();
  static void SetInstance(IRatePromptCheck* check);
};
