#pragma once
// The main menu: the door through which game code opens popups, the settings button, move mode
// (the tab bar slides out and the done button in) and the targets flying rewards aim at.
#include <functional>
#include <string>

#include "economy/ILevelUpPopupOpener.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "session/SessionInstance.h"
#include "ui/BaseScene.h"

class Button;
class GameObject;
class Label;
class Tab;

class Menu : public Component, public SessionInstance<Menu>, public ILevelUpPopupOpener {
 public:
  using SessionInstance<Menu>::Instance;
  static constexpr float DoneButtonRise = 146;
  static constexpr float TabBarDrop = 300;

  Handle<BaseScene> baseScene;
  Handle<Tab> tabBar;
  Handle<GameObject> doneButton;
  Handle<Button> settingButton;
  Handle<GameObject> coinFlyTargetObject;
  Handle<Label> coinFlyTargetText;
  Handle<GameObject> relicsFlyTargetObject;
  Handle<Label> relicsFlyTargetText;
  float timeAnimMoveTree = 0.5f;
  bool isMovingTreeAnimated = false;
  bool isDoneButtonAnim = false;

  BaseScene* GetBaseScene() const { return baseScene.Get(); }
  bool IsMovingTreeAnimated() const { return isMovingTreeAnimated; }

  // Darkening is always on, whatever the caller passes.
  template <class T>
  void OpenPopup(std::string popupName, std::function<void(T*)> onOpened, bool /*darkenBackground*/ = true) {
    if (auto* scene = baseScene.Get()) scene->OpenPopup<T>(std::move(popupName), std::move(onOpened), true);
  }

  void OnSettingButtonClick();
  void OnMoveButtonClick();
  void OnDoneButtonClick();
  void PlaySoundButtonClick();

  // Level-up: the bonus popup with the bonus of the level reached.
  void OpenLevelUpBonusPopup() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnButtonShow();
  void SlideIntoMoveMode();
};
