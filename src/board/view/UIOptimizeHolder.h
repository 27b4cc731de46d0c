#pragma once
// Switches a board floor's tree graphics off while the floor is off screen: one visibility test
// every 0.1 seconds, and graphics touched only when the visibility changes.
#include <functional>
#include <vector>
#include "board/view/UIOptimizeContainerGroup.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class UIOptimizeHolder : public Component {
 public:
  static constexpr float Interval = 0.1f;
  // Whether a canvas point lies on the screen; the reference canvas unless set (tests).
  static inline std::function<bool(Vec2)> viewCamera;

  void ChangedContainerGroupItem(std::vector<UIOptimizeContainerGroup> newOptimizeGroup);
  // Whether at least one corner of the floor lies on the screen.
  bool IsVisible() const;
  // One culling step (the routine runs it every Interval).
  void Check();
  const std::vector<UIOptimizeContainerGroup>& ContainerGroup() const { return containerGroup; }
  int VisibilityTests() const { return visibilityTests; }

 protected:
  void OnEnable() override;

 private:
  Routine Run();
  std::vector<UIOptimizeContainerGroup> containerGroup;
  int visibilityTests = 0;
};
