#pragma once
// A step of the tutorial as the sequencer sees it: the step objects of the tutorial layer
// register themselves with the sequencer while they live.
#include "tutorial/TutorialType.h"

class ITutorialStep {
 public:
  virtual ~ITutorialStep() = default;

  virtual TutorialType Type() const = 0;
  // The step may be switched on again when the game starts while it is current.
  virtual bool ActivateWhenInit() const = 0;
  // Switches the step's object on or off.
  virtual void SetShown(bool shown) = 0;

  virtual void Activate() = 0;
  virtual void DeActivate() = 0;
  virtual void Hide() {}
  virtual bool CanShow() = 0;
};
