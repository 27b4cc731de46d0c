#include "platform/ui/Canvas.h"

#include "platform/log/Log.h"
#include "platform/render/ScreenArea.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EngineHooks.h"

void Canvas::Awake() {
  EngineHooks::Ensure();
  spansScreen = !Owner().Parent() || IsRootCanvas();
  if (spansScreen) SpanScreen();
}

void Canvas::Update() {
  // The screen's shape may change (a resized window, a turned tablet): keep covering it.
  if (spansScreen && Transform().SizeDelta() != ScreenArea::CanvasSize()) SpanScreen();
}

void Canvas::SpanScreen() {
  // A root canvas spans the canvas in world space, also below a plain holder object.
  Transform().Place({0, 0}, {0, 0}, {0, 0}, ScreenArea::CanvasSize());
  if (Owner().Parent()) Transform().SetPosition({0, 0});
}

// The drawing order is kept between frames: a change of sorting asks for it again.
void Canvas::EnabledChanged() { GameObject::HierarchyChanged(); }

void Canvas::SetLayer(SortingLayer value) {
  layer = value;
  GameObject::HierarchyChanged();
}

void Canvas::SetOrder(int value) {
  order = value;
  GameObject::HierarchyChanged();
}

void Canvas::SetOverrideSorting(bool value) {
  overrideSorting = value;
  GameObject::HierarchyChanged();
}

void Canvas::SetSorting(SortingLayer value, int orderInLayer) {
  GameObject::HierarchyChanged();
  overrideSorting = true;
  layer = value;
  order = orderInLayer;
}

bool Canvas::SetSorting(std::string_view layerName, int orderInLayer) {
  const auto found = SortingLayerFromName(layerName);
  if (!found) {
    Log::Error("Canvas: {} has no sorting layer '{}'", Owner().Path(), layerName);
    return false;
  }
  SetSorting(*found, orderInLayer);
  return true;
}

bool Canvas::IsRootCanvas() const {
  for (GameObject* o = Owner().Parent(); o; o = o->Parent())
    if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->Enabled()) return false;
  return true;
}

const Canvas* Canvas::SortingCanvas() const {
  if (IsSortingCanvas()) return this;
  for (GameObject* o = Owner().Parent(); o; o = o->Parent())
    if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->Enabled() && canvas->IsSortingCanvas())
      return canvas;
  return this;
}
