#pragma once
// The wheel panel: shows the wheel at the model's angle and the one button that works in the
// wheel's state (spin, spin by video with the countdown, the countdown alone, or the disabled
// spinning button), keeps the tab open while the wheel turns and opens the reward popup when a
// turn ends. The layout follows every change of the state, whoever made it.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "session/SessionInstance.h"
#include "spin/SpinManager.h"
#include "spin/SpinRewardItem.h"

class Button;
class GameObject;
class Label;

class SpinPanel : public Component, public SessionInstance<SpinPanel> {
 public:
  using SessionInstance<SpinPanel>::Instance;

  Handle<Button> watchVideoButton;
  Handle<Button> spinButton;
  Handle<Button> remainingButton;
  Handle<Button> spinningButton;
  Handle<Label> spinRemainingText;
  Handle<Label> spinRemainingVideoText;
  Handle<GameObject> spinItemContainer;

  // The spin button's handler.
  void Spin();
  // The watch-video button's handler.
  void SpinFromVideo();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ApplyLayout(SpinManager::SpinState layout);
  void ShowCountdown(const SpinManager& wheel);
  void FollowTurn(bool turning);
  void OpenRewardPopup(const SpinRewardItem& reward);
  static bool PopupOpen();

  int shownLayout = -1;
  long shownSeconds = -1;
  float shownAngle = -1;
  bool shownTurning = false;
  bool videoShowing = false;  // a video asked for has not answered yet
};
