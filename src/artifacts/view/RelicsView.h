#pragma once
// The relic counter of the HUD as a button: pressing it opens the relic exchange. The balance
// itself is shown by the counter's MoneyView.
#include "platform/scene/Component.h"

class RelicsView : public Component {
 public:
  void OnRelicsButtonClick();
};
