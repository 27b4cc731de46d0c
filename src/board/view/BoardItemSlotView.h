#pragma once
// One slot of a floor: its tree view, the plant-here marker and the plant button.
#include <string>
#include "platform/scene/Component.h"

class BoardItem;
class BoardItemSlot;
class Button;
class GameObject;
class Image;
class PlantTreeView;

class BoardItemSlotView : public Component {
 public:
  static BoardItemSlotView* Build(GameObject* parent, int index);

  void Init(BoardItemSlot* slot);
  // The floor left the view: no slot, no tree, no plant button.
  void Release();
  void HighLight();
  void Normal();
  void OnPlantClick();
  void OnThemeChanged(int newTheme);
  bool IsLock() const;

  GameObject* plantButton = nullptr;
  Image* plantHereImage = nullptr;
  std::string plantDaySprite = "board/slot_marker_day";
  std::string plantNightSprite = "board/slot_marker_night";
  PlantTreeView* plantTreeView = nullptr;
  BoardItemSlot* slot = nullptr;
  BoardItem* boardItem = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;
};
