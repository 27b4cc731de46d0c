#pragma once
// Gives a button its press animation: the button grows to percentScale percent and back in
// 0.1 second, then runs its action. Presses while the animation runs are ignored. A press plays
// the ordinary button cue, unless the button has a cue of its own (upgrade buttons).
#include <functional>

#include "platform/scene/Component.h"

class BaseButton : public Component {
 public:
  // The button's actual action, run when the press animation ends.
  std::function<void()> completedAnimCallback;
  float percentScale = 120;
  bool isAnimRun = false;
  // Off for a button whose action plays another cue in its place.
  bool playsButtonCue = true;

  void ButtonClick();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int listenerId = -1;
};
