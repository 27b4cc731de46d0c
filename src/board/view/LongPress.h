#pragma once
// A long touch on a planted tree: after a short hold a ring fills under the finger; when it is
// full the tree shop opens at the tree's row and the board scrolls the tree's floor into place.
#include <string>
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "session/SessionInstance.h"

class BoardItemView;
class GameObject;
class Image;

class LongPress : public Component, public SessionInstance<LongPress> {
 public:
  // The ring under `parent` (a full-size overlay), hidden.
  static LongPress* Create(GameObject* parent);

  void Show(std::string treeKey, BoardItemView* boardItemView, Vec2 showPos);
  void Hide();
  bool IsShow() const { return isShow; }
  bool IndicatorVisible() const;

  float timeToActivateLongPress = 3;
  float holdTime = 0.2f;
  float offsetX = 0.5f, offsetY = 0.5f;  // world units
  GameObject* container = nullptr;
  Image* processImage = nullptr;
  bool isShow = false;
  float currentHoldTime = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Routine HoldWait(std::string treeKey, Handle<BoardItemView> boardItemView, Vec2 showPos);
  void Action(const std::string& treeKey, Handle<BoardItemView> boardItemView);
  RoutineHandle holdRoutine;
  RoutineHandle actionRoutine;
};
