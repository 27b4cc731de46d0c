#pragma once
// Keeps its object over its parent's rectangle less the screen's safe-area insets (a notch at the
// top, a home indicator at the bottom), so that what is placed inside stays clear of them. The
// insets are followed as they change.
#include "platform/render/ScreenArea.h"
#include "platform/scene/Component.h"

class SafeAreaFrame : public Component {
 public:
  SafeInsets Insets() const { return applied; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Apply(SafeInsets insets);

  SafeInsets applied{-1, -1};
};
