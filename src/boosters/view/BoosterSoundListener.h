#pragma once
// Starts and stops the booster sound loops: every activation (re)starts the loop of each booster
// that is active, every end stops the loops of the boosters that are not.
//
// The music switch calls BoosterSoundListener::RestartLoops() after switching music back on, so
// the loops of the boosters still running come back.
#include "platform/scene/Component.h"
#include "session/SessionInstance.h"

class BoosterSoundListener : public Component, public SessionInstance<BoosterSoundListener> {
 public:
  void OnSoundBooster();
  void OnBoosterDeactivate();
  // OnSoundBooster on the running game's listener, if there is one.
  static void RestartLoops();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
