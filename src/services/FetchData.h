#pragma once
// The fetch button: asks the analytics service for a new remote configuration.
#include "platform/scene/Component.h"

class FetchData : public Component {
 public:
  void OnClick();
};
