#include "board/view/UIOptimizeHolder.h"

#include "board/view/PlantTreeView.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/WorldCamera.h"

void UIOptimizeHolder::ChangedContainerGroupItem(std::vector<UIOptimizeContainerGroup> newOptimizeGroup) {
  containerGroup = std::move(newOptimizeGroup);
}

bool UIOptimizeHolder::IsVisible() const {
  for (Vec2 corner : Transform().GetWorldCorners()) {
    const bool onScreen = viewCamera ? viewCamera(corner) : WorldCamera::IsCanvasPointVisible(corner);
    if (onScreen) return true;
  }
  return false;
}

void UIOptimizeHolder::Check() {
  ++visibilityTests;
  if (containerGroup.empty() || !containerGroup.front().container) return;
  const bool visible = IsVisible();
  if (containerGroup.front().container->ActiveSelf() == visible) return;
  for (UIOptimizeContainerGroup& group : containerGroup) {
    if (group.container) group.container->SetActive(visible);
    if (group.plantTreeView) group.plantTreeView->hideByOptimize = !visible;
  }
}

void UIOptimizeHolder::OnEnable() { StartRoutine(Run()); }

Routine UIOptimizeHolder::Run() {
  // A first test once the floor has been placed, so a floor that starts off screen spawns
  // nothing even in its first tenth of a second.
  co_await NextFrame();
  Check();
  while (true) {
    co_await WaitForSeconds(Interval);
    Check();
  }
}
