#pragma once
// Listens for the device's back key (Escape on the desktop): on the bare game screen it opens
// the exit popup, once, until the popup's No clears `isShowPopup`. While any popup is open the
// key does nothing (it never closes popups).
#include "platform/scene/Component.h"
#include "session/SessionInstance.h"

class CheckQuitGame : public Component, public SessionInstance<CheckQuitGame> {
 public:
  using SessionInstance<CheckQuitGame>::Instance;

  // Set while the exit popup opened by the back key is up.
  bool isShowPopup = false;

  void OnBackKey();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int backKeyListener = -1;
};
