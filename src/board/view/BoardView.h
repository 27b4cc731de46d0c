#pragma once
// The board: a vertical scroll view of floors stacked from the bottom, with a filler below the
// lowest floor and one above the highest. Hosts the board-wide operations: highlighting empty
// slots, scrolling a floor into place, finding trees, and the gold-rain auto-tap loop.
#include <string>
#include <vector>
#include "economy/SpecialNumber.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "session/SessionInstance.h"

class BoardItem;
class BoardItemView;
class GameObject;
class PlantTree;
class PlantTreeView;
class ScrollRect;

class BoardView : public Component, public SessionInstance<BoardView> {
 public:
  // Growth ends at once while set (the developer test panel's "dev instant-growth").
  bool instantGrowth = false;

  // Builds the whole board (scroll view, mask, content, fillers, effect pools, long press) to
  // fill `parent`'s rectangle; the floors are created when the view starts.
  static BoardView* Create(GameObject* parent);

  void UnlockedNewItem(BoardItem* newItem);
  bool CanUnlock(const BoardItemView* itemView) const;
  void Highlight();
  void Normal();
  int GetHighestSeed(const std::string& key) const;
  PlantTreeView* GetPlantTreeView(const PlantTree* plantTree) const;
  GameObject* FirstPlantTree() const;
  GameObject* TopTutorialPos() const;
  GameObject* BottomTutorialPos() const;
  void MoveToFloorUnlockItem();
  void MoverToTarget(BoardItemView* itemView, bool isBugTutorial);
  void ResetWhenEndMoveTree();
  void CenterOnItem(GameObject* target);
  void SnapTo(GameObject* target, bool isBugTutorial);
  static Vec2 GetWidgetWorldPoint(GameObject* target);
  static Vec2 GetWorldPointInWidget(GameObject* target, Vec2 worldPoint);
  void DisableScrollRect();
  void EnableScrollRect();
  void StartAutoTapOptimize();
  void StopAutoTapOptimize();
  void ApplyNewOptimizeUIGroupItem();
  void ApplyDataWhenPause();
  void EndMoveTree() {}
  void MoveToFloorItemForTutorial();
  void CheckAndMoveToCenterItem();
  void ScrollToIndexTwoItem();
  void SetSlotWithBugForTutorial(const class BoardItemSlot* slot, PlantTreeView* view);
  // Adds a grown tree's view to the auto-tap list (once).
  void AddAutoTapView(PlantTreeView* view);
  void RemoveAutoTapView(PlantTreeView* view);

  std::vector<PlantTreeView*>& ListPlantTreeViews() { return listPlantTreeViews; }
  ScrollRect* GetScrollRect() const { return mScrollRect; }
  bool AutoTapRunning() const { return coAutotapOptimize.IsRunning(); }
  bool FocusHeld() const { return isAddendTotalSize; }
  GameObject* CurrentFocus() const { return currentItemForcus; }

  // Template paths of the floor and the fillers.
  static constexpr const char* boardItemTemplate = "Board/BoardItem";
  static constexpr const char* fakeboardItemBottomTemplate = "Board/FillerBottom";
  static constexpr const char* fakeboardItemTopTemplate = "Board/FillerTop";

  GameObject* content = nullptr;
  GameObject* maskTransform = nullptr;
  ScrollRect* mScrollRect = nullptr;
  GameObject* mScrollTransform = nullptr;
  GameObject* mContent = nullptr;
  std::vector<BoardItemView*> boardViewItems;
  float itemSize = 0;
  float totalSize = 0;
  float originFakeContentTopSizeY = 0, originFakeContentBottomSizeY = 0;
  GameObject* fakeItemBottom = nullptr;
  GameObject* fakeItemTop = nullptr;
  GameObject* plantTreeWithBugForTutorial = nullptr;
  PlantTreeView* plantTreeViewWithBugForTutorial = nullptr;
  PlantTreeView* draggingPlantTreeView = nullptr;
  std::vector<PlantTreeView*> listPlantTreeViews;
  // Scratch lists of one auto-tap tick, kept so a steady tick allocates nothing.
  std::vector<PlantTreeView*> tickViews;
  std::vector<const PlantTree*> tickTrees;
  std::vector<SpecialNumber> tickOxygen;
  RoutineHandle coAutotapOptimize;
  bool isAddendTotalSize = false;
  GameObject* currentItemForcus = nullptr;
  // Room below the lowest floor while a focus is held.
  float bottomRoom = 0;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BuildBoard();
  void ApplyContentHeight();
  void SetBottomRoom(float room);
  Routine AutoTapOptimize();
  void RegisterAutomation();
  void UnregisterAutomation();
};
