#pragma once
// The video-waiting overlay's view: three messages, exactly one shown, and a full-screen tap
// that acts only while the check-network or the failed message shows.
#include "core/Callback.h"
#include "platform/scene/Component.h"

class GameObject;
class Label;

class LoadingVideo : public Component {
 public:
  GameObject* messageLoadingVideo = nullptr;
  GameObject* messageLoadingVideoFailed = nullptr;
  GameObject* messageLCheckNetwork = nullptr;
  Callback<> tapHide;
  // The loading message's text, whose dots run while it shows (optional).
  Label* loadingLabel = nullptr;

  void Init();
  void LoadVideoFailed();
  void NotConnect();
  void TapHide();
  // The message showing: "loading", "noVideo" or "noNetwork" ("" when none).
  const char* ShownMessage() const;

 protected:
  void Update() override;

 private:
  void ShowOnly(GameObject* message);
};
