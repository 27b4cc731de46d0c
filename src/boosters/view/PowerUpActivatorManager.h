#pragma once
// The activation bars of the booster bar. When it starts it pairs each bar with its booster and,
// a moment later, brings back the boosters whose active period still runs (a restart during a
// booster): their effect applies again and their bar shows for the rest of the period.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "session/SessionInstance.h"

class PowerUpActivator;

class PowerUpActivatorManager : public Component, public SessionInstance<PowerUpActivatorManager> {
 public:
  std::vector<Handle<PowerUpActivator>> powerupActivators;

  // Every bar whose booster's active period runs follows it.
  void StartWaitting();
  // After 0.05 s: the boosters still active get their effect back and their bar.
  Routine IEActive();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
