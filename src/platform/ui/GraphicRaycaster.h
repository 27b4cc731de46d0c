#pragma once
// Hit-tests the UI below its own object: what a view casts to find the controls under a pointer
// (a dragged piece looking for the slot under the finger). Front-most first, honouring masks,
// canvas groups and canvases that sort on their own, exactly as pointer presses are tested.
// On the object of a canvas that sorts on its own inside another (a popup, a tutorial lift) it
// also lets that canvas take touches at all; without one such a canvas is only drawn.
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/ui/RaycastResult.h"

class GraphicRaycaster : public Component {
 public:
  // Hits at a canvas point among this object and its descendants.
  std::vector<RaycastResult> Raycast(Vec2 canvasPoint) const;
};
