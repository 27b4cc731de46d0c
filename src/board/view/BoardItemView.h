#pragma once
// One floor of the board view: four slot views, the lock overlay with the price or level plate
// and the unlock button, and the floor's culling.
#include <string>
#include <vector>
#include "platform/scene/Component.h"

class BoardItem;
class BoardItemSlotView;
class Button;
class GameObject;
class Label;
class UIOptimizeHolder;

class BoardItemView : public Component {
 public:
  static constexpr float Width = 1080;
  static constexpr float Height = 420;
  // The plate of a floor above the next one to open.
  static constexpr const char* FloorBelowFirstText = "Unlock below first";
  // A floor view from the floor template.
  static BoardItemView* Build(GameObject* parent);

  void Init(BoardItem* boardItem);
  void UpdateUI();
  void OnUnlockedButtonClick();
  void HighLight();
  void Normal();
  void ApplyNewOptimizeUIGroupItem();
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
  UIOptimizeHolder* uiOptimizeHolder = nullptr;
  std::vector<BoardItemSlotView*> itemSlotsView;
  std::string currentCostText;
  bool isClick = true;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCoinChanged(double coin);
  void OnLevelChanged(int level);
  bool listening = false;
};
