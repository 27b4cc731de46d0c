#pragma once
// Implemented by components that take the Drag pointer event; the event system sends it to the
// nearest object up the hierarchy from the hit that has an enabled component implementing it.
#include "platform/input/PointerEventData.h"

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
