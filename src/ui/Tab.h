#pragma once
// The bottom tab bar: its buttons slide a container with the tree, booster and shop panels up
// over the lower board; the open tab's button or the close button slides it back.
#include <functional>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"
#include "session/SessionInstance.h"
#include "ui/TabState.h"

class GameObject;
class TabButtonClick;

class Tab : public Component, public SessionInstance<Tab> {
 public:
  using TabState = ::TabState;

  Handle<GameObject> treeTabObj, powerUpTabObj, shopTabObj;
  Handle<GameObject> containerRect;
  Handle<GameObject> closeButton;
  Handle<GameObject> anchorsUpgradePos, anchorsShowBugTutorialPos;
  Handle<GameObject> pressButtonImageObj;
  TabState tabState = TabState::Hide;
  Vec2 shownPos{0, 1000};
  Vec2 originPos{0, 0};
  bool isAnimated = false;
  std::vector<Handle<TabButtonClick>> tabButtons;
  bool openTabTreeFirstTime = false;

  bool IsAnimated() const { return isAnimated; }
  bool CanClose() const { return canClose; }
  void CanClose(bool value) { canClose = value; }
  bool OpenTabTreeFirstTime() const { return openTabTreeFirstTime; }
  void OpenTabTreeFirstTime(bool value) { openTabTreeFirstTime = value; }

  void OnClick(TabState newState);
  // Slides the bar closed; the callback runs when closed, never when the close is refused.
  void Close(std::function<void()> completedCallback);
  void OnCloseButtonClick();
  void OpenTab(TabState tab);
  void OnMoveButtonClick();
  void HideAllTab();
  void MovePressButton(GameObject* target, bool hideState);
  void FadePressButton();
  void DisablePressButton();
  // World points of the reference rectangles the board scrolls targets to.
  Vec2 ContainerPos() const;
  Vec2 BugTutorialPos() const;

  void PlaySoundClickTab();
  void PlaySoundShowTab();
  void PlaySoundButtonClose();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SlideOpen(TabState newState);
  void ShowPanel(TabState newState);
  void FinishClose(std::function<void()> completedCallback);
  TweenPtr SlideContainer(GameObject* container, Vec2 to);

  bool canClose = false;
};
