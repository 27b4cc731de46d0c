#pragma once
// A user-interface canvas. A root canvas (none above it) sorts by its layer and order and, on a
// root object, spans the canvas (1080 units wide, as tall as the screen's shape, origin
// bottom-left; see CanvasFit) and follows its size. A canvas below
// another draws as part of it unless it overrides sorting: then it sorts on its own, as popups,
// dragged pieces and tutorial lifts do. Draw order: layer, then order, then hierarchy order.
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/ui/SortingLayer.h"

class Canvas : public Component {
 public:
  SortingLayer Layer() const { return layer; }
  int Order() const { return order; }
  bool OverrideSorting() const { return overrideSorting; }
  void SetLayer(SortingLayer value);
  void SetOrder(int value);
  void SetOverrideSorting(bool value);
  // Override sorting onto this layer and order.
  void SetSorting(SortingLayer value, int orderInLayer = 0);
  // The same by layer name ("Default", "PanelPopup", "Popup", "Tutorial"); an unknown name is
  // logged and leaves the sorting as it was.
  bool SetSorting(std::string_view layerName, int orderInLayer = 0);

  // True when no enabled canvas is above this one.
  bool IsRootCanvas() const;
  // Sorts on its own: a root canvas or one that overrides sorting.
  bool IsSortingCanvas() const { return IsRootCanvas() || overrideSorting; }
  // The canvas this one draws with: itself when sorting on its own, else the one above.
  const Canvas* SortingCanvas() const;

 protected:
  void Awake() override;
  void Update() override;
  // Whether a canvas is enabled decides which canvases sort on their own.
  void EnabledChanged() override;

 private:
  void SpanScreen();

  bool spansScreen = false;
  SortingLayer layer = SortingLayer::Default;
  int order = 0;
  bool overrideSorting = false;
};
