#pragma once
// The board: a vertical scroll view of floors stacked from the bottom, with a filler below the
// lowest floor and one above the highest. The scroll extent covers every floor, but floor views
// exist only for the floors in view and a margin around them: as the board scrolls, views that
// leave are taken back and given to the floors that come in (a floor holding a growing tree, one
// being unlocked and every floor while a tree is dragged keep theirs). Hosts the board-wide
// operations: highlighting empty slots, scrolling a floor into place, finding trees, and each
// frame's production of the whole board (the model credits it; trees on screen show it).
#include <string>
#include <vector>
#include "board/Production.h"
#include "board/view/BoardArtWarmer.h"
#include "economy/PlantTreeData.h"
#include "economy/SpecialNumber.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "session/SessionInstance.h"

class BoardItem;
class BoardItemView;
class GameObject;
class PlantTree;
class PlantTreeView;
class ScrollRect;

class BoardView : public Component, public SessionInstance<BoardView>, public Production::Observer {
 public:
  // Growth ends at once while set (the developer test panel's "dev instant-growth").
  bool instantGrowth = false;

  // Floors beyond the visible ones, below and above, that keep their views.
  static constexpr int FloorMargin = 1;

  // Builds the whole board (scroll view, mask, content, fillers, effect pools, long press) to
  // fill `parent`'s rectangle; the floors in view are created when the view starts.
  static BoardView* Create(GameObject* parent);

  // The view of floor `index` when it has one (null when it is out of view).
  BoardItemView* FloorView(int index) const;
  // The view of floor `index`, made now when it has none (kept until the board scrolls on).
  BoardItemView* ShowFloor(int index);
  int FloorCount() const { return static_cast<int>(floorViews.size()); }
  // Floor views that exist now, and the floors on screen.
  int FloorViewCount() const { return static_cast<int>(bound.size()); }
  int FirstVisibleFloor() const { return visibleFirst; }
  int LastVisibleFloor() const { return visibleLast; }

  void UnlockedNewItem(BoardItem* newItem);
  bool CanUnlock(const BoardItemView* itemView) const;
  void Highlight();
  void Normal();
  int GetHighestSeed(const std::string& key) const;
  PlantTreeView* GetPlantTreeView(const PlantTree* plantTree) const;
  // These bring the floor they point at into existence when it has no view.
  GameObject* FirstPlantTree();
  GameObject* TopTutorialPos();
  GameObject* BottomTutorialPos();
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
  void ApplyDataWhenPause();
  void EndMoveTree() {}
  void MoveToFloorItemForTutorial();
  void CheckAndMoveToCenterItem();
  void ScrollToIndexTwoItem();
  void SetSlotWithBugForTutorial(const class BoardItemSlot* slot, PlantTreeView* view);
  // Grown trees on the whole board (those the auto-tap taps).
  int GrownTreeCount() const;

  ScrollRect* GetScrollRect() const { return mScrollRect; }
  bool AutoTapRunning() const;

  // What the production of a frame shows (Production::Observer).
  bool Shows(int floor) const override;
  void Produced(int floor, int slot, SpecialNumber produced) override;
  void AutoTapped(int floor, int slot, SpecialNumber oxygen) override;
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
  // By floor index: the floor's view, or null while it has none.
  std::vector<BoardItemView*> floorViews;
  float itemSize = 0;
  float totalSize = 0;
  float originFakeContentTopSizeY = 0, originFakeContentBottomSizeY = 0;
  GameObject* fakeItemBottom = nullptr;
  GameObject* fakeItemTop = nullptr;
  GameObject* plantTreeWithBugForTutorial = nullptr;
  PlantTreeView* plantTreeViewWithBugForTutorial = nullptr;
  PlantTreeView* draggingPlantTreeView = nullptr;
  bool isAddendTotalSize = false;
  GameObject* currentItemForcus = nullptr;
  // Room below the lowest floor while a focus is held.
  float bottomRoom = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildBoard();
  void ApplyContentHeight();
  void SetBottomRoom(float room);
  // Gives views to the floors in view (and the margin) and takes them from the others.
  void UpdateFloorViews();
  void FindVisibleFloors();
  BoardItemView* Bind(int index);
  void Release(int index);
  // Floors whose views must stay although they left the view.
  bool Pinned(int index) const;
  // Higher floors draw over lower ones; the bottom filler over the lowest floor only.
  void OrderFloors();
  // The roof (the top filler) on the highest floor.
  void PlaceRoof();
  PlantTreeView* TreeViewOf(int floor, int slot) const;
  void OnCoinChanged(double coin);
  void OnLevelChanged(int level);
  void OnUpgradeTree(PlantTreeData data);
  void RegisterAutomation();
  void UnregisterAutomation();

  std::vector<BoardItemView*> freeViews;
  BoardArtWarmer artWarmer;  // the board's art, rasterised a picture a frame after the start
  bool warmingArt = false;
  int treeArtInUpdates = 0;  // the update that lists the trees' pictures, counted down; 0: none due
  // Floors that have views, in no order.
  std::vector<int> bound;
  int visibleFirst = 0, visibleLast = -1;
  int boundFirst = 0, boundLast = -1;
  // The views' pins changed: the next frame looks again at which floors keep their views.
  bool floorsDirty = false;
  bool listening = false;
};
