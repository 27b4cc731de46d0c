#pragma once
// One floor of the board view: four slot views, the lock overlay with the price or level plate
// and the unlock button. The board view gives it a floor to show and takes it back when the floor
// leaves the view, and tells it when the balance or the level changes.
#include <string>
#include <vector>
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

class BoardItem;
class BoardItemSlotView;
class Button;
class GameObject;
class Label;

class BoardItemView : public Component {
 public:
  static constexpr float Width = 1080;
  static constexpr float Height = 420;
  // The plate of a floor above the next one to open.
  static constexpr const char* FloorBelowFirstText = "Unlock below first";
  // A floor view from the floor template.
  static BoardItemView* Build(GameObject* parent);

  // Shows `boardItem` (again, for a view given to another floor).
  void Init(BoardItem* boardItem);
  // The floor left the view: the view shows nothing until it is given a floor again.
  void Release();
  // The unlock animation runs: the view must stay with its floor.
  bool Busy() const;
  void UpdateUI();
  void OnUnlockedButtonClick();
  void HighLight();
  void Normal();
  void PlaySoundButtonClick();

  BoardItem* GetBoardItem() const { return boardItem; }
  bool UnLocked() const;
  GameObject* TopTutorialPos() const { return topTutorialPos; }
  GameObject* BottomTutorialPos() const { return bottomTutorialPos; }

  GameObject* lockedObject = nullptr;
  GameObject* lockDescriptionObject = nullptr;
  Button* unlockedButton = nullptr;
  Label* requireLevelText = nullptr;
  GameObject* topTutorialPos = nullptr;
  GameObject* bottomTutorialPos = nullptr;
  BoardItem* boardItem = nullptr;
  std::vector<BoardItemSlotView*> itemSlotsView;
  std::string currentCostText;
  bool isClick = true;
  // Where the lock plate rests (it slides away when the floor is unlocked).
  Vec2 lockPlateRest;
  // A new floor falling into place.
  bool dropping = false;
};
