#pragma once
// Gives a button its press animation: the button grows to percentScale percent and back in
// 0.1 second, then runs its action. Presses while the animation runs are ignored.
#include <functional>

#include "platform/scene/Component.h"

class BaseButton : public Component {
 public:
  // The button's actual action, run when the press animation ends.
  std::function<void()> completedAnimCallback;
  float percentScale = 120;
  bool isAnimRun = false;

  void ButtonClick();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int listenerId = -1;
};
