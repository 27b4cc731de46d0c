#pragma once
// The coin counter of the HUD: follows every balance change.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class Label;

class MoneyView : public Component {
 public:
  Handle<Label> coinText;
  // Coins (false) or relics (true): the relic counter is the same view on the other balance.
  bool showRelics = false;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnBalanceChanged(double balance);
  bool listening = false;
};
