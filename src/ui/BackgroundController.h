#pragma once
// The sky behind the board, in a day and a night version: shows the one of the current theme
// when the game screen starts and on every "Theme_Changed", and starts the background music
// when it starts.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class GameObject;

class BackgroundController : public Component {
 public:
  Handle<GameObject> dayObject;
  Handle<GameObject> nightObject;

  // The two skies filling `parent` (the day one shown), with their controller.
  static BackgroundController* Build(GameObject* parent);

  // 1 shows the night, 0 the day; any other value changes nothing.
  void ApplyTheme(int theme);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnThemeChanged(int theme);
};
