#pragma once
// Implemented by components that take the PointerDown pointer event; the event system sends it to the
// nearest object up the hierarchy from the hit that has an enabled component implementing it.
#include "platform/input/PointerEventData.h"

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
