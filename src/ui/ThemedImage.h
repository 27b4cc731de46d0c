#pragma once
// Gives the image on its object a day and a night picture and follows the theme: the current one
// when it starts, then every "Theme_Changed" (the clouds over the board).
#include <string>

#include "platform/scene/Component.h"

class ThemedImage : public Component {
 public:
  std::string daySprite;
  std::string nightSprite;

  // Adds the component to `object` (which holds the image) and shows the current theme's picture.
  static ThemedImage* Attach(GameObject* object, std::string daySprite, std::string nightSprite);

  // 1 shows the night picture, 0 the day one; any other value changes nothing.
  void ApplyTheme(int theme);

 protected:
  void Start() override;
  void OnDestroy() override;
};
