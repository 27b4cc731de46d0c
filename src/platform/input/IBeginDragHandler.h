#pragma once
// Implemented by components that take the BeginDrag pointer event; the event system sends it to the
// nearest object up the hierarchy from the hit that has an enabled component implementing it.
#include "platform/input/PointerEventData.h"

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
