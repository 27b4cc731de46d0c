#pragma once
// The reload-by-video button of the booster bar: pulses while all three boosters recharge; a
// rewarded video makes every booster ready at once (paid in the frame after the video).
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class Button;
class Tween;

class PowerUpVideo : public Component {
 public:
  Handle<Button> thisButton;
  std::shared_ptr<Tween> tween;
  bool isVideoCompleted = false;

  void OnWatchVideoClick();
  bool Pulsing() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Evaluate();
  void StopPulse();
};
