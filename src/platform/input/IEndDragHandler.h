#pragma once
// Implemented by components that take the EndDrag pointer event; the event system sends it to the
// nearest object up the hierarchy from the hit that has an enabled component implementing it.
#include "platform/input/PointerEventData.h"

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
