#pragma once
// Clips the children of its object to its rectangle (the axis-aligned bounds when rotated), for
// drawing and for pointer hits. Nested masks intersect. Canvases below that sort on their own
// (dragged pieces, popups) are not clipped.
#include "platform/math/Rect.h"
#include "platform/scene/Component.h"

class Mask : public Component {
 public:
  // The clip rectangle in canvas units.
  Rect ClipRect() const;
};
