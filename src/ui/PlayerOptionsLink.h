#pragma once
// Puts the stored player options in force when the game screen starts (the volumes of the sound
// that lives for the whole run) and owns the dump section "options".
#include "platform/scene/Component.h"

class PlayerOptionsLink : public Component {
 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
