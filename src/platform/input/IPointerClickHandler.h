#pragma once
// Implemented by components that take the PointerClick pointer event; the event system sends it to the
// nearest object up the hierarchy from the hit that has an enabled component implementing it.
#include "platform/input/PointerEventData.h"

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
