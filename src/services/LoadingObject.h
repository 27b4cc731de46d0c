#pragma once
// The start-up scene's loading screen: shows for two seconds, then loads the game scene.
#include "platform/scene/Component.h"

class LoadingObject : public Component {
 public:
  static constexpr float ShowSeconds = 2;

 protected:
  void Start() override;

 private:
  Routine LoadGameScene();
};
