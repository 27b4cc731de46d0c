#pragma once
// One button of the tab bar: opens, switches or closes its panel, or enters move mode.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "ui/TabState.h"

class Button;
class Image;
class Tab;

class TabButtonClick : public Component {
 public:
  Handle<Image> image;
  Handle<Tab> tab;
  Handle<Button> button;
  TabState state = TabState::Tree;

  void OnClick();
  // Interactable as the tutorial allows; the shop button keeps its state.
  void CheckButtonStatus();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int clickListener = -1;
};
