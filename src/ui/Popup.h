#pragma once
// Base of every modal dialog. Built from a template under "Popups/", shown over a darkened panel
// by BaseScene, destroyed when closed. Derived popups keep or replace the opening animation.
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class BaseScene;

class Popup : public Component {
 public:
  // The scene that opened it; set when it is created.
  Handle<BaseScene> parentScene;
  // The resource path it was made from ("Popups/LevelUpBonusPopup").
  std::string resourcePath;

  // Closes once: tells the scene, then destroys the popup object.
  void Close();
  // Fades the dark panel behind the popup while the popup itself stays.
  void FadePanel(float time);
  // After `delay` seconds, fades the popup's graphics and the dark panel over `fadeTime`, calls
  // `onFade` as the fade begins (a cue, a follow-up), and closes the popup when it has faded.
  void FadeOutAndClose(float delay, float fadeTime, std::function<void()> onFade);
  bool IsClosing() const { return closing; }
  // Whether the start hook grows the popup from nothing; such a popup is made at scale zero so
  // that the frame before its start does not show it at full size.
  virtual bool GrowsWhenOpened() const { return true; }

 protected:
  // The opening animation: from scale 0 to full size in 0.3 s with a back-out ease.
  void Start() override;

  bool closing = false;
};
