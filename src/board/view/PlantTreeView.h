#pragma once
// The tree of one board slot: shows the planted tree, runs its growth countdown and makes a
// grown tree produce - once a second at a phase of its own, on every tap, and ten times a second
// under gold rain (driven by the board's auto-tap loop).
#include <string>
#include "board/view/PlantTreeAnimState.h"
#include "economy/SpecialNumber.h"
#include "platform/input/IBeginDragHandler.h"
#include "platform/input/IDragHandler.h"
#include "platform/input/IEndDragHandler.h"
#include "platform/input/IPointerClickHandler.h"
#include "platform/input/IPointerDownHandler.h"
#include "platform/input/IPointerUpHandler.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "platform/tween/Tween.h"

class BoardItemSlot;
class BoardItemSlotView;
class BoardItemView;
class Canvas;
class GameObject;
class Image;
class OxigenView;
class PlantTreeData;
class PlantWaitting;
class PlantTree;

class PlantTreeView : public Component,
                      public IPointerClickHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
 public:
  // The tree object of a slot: picture, countdown and effect anchor, named for scripts.
  static PlantTreeView* Build(GameObject* parent);

  void SetData(BoardItemSlot* slot);
  void OnPlantProgressCompleted();
  void AddOxigen();
  void AddOxigenAutoUpdate(float posY);
  // An auto-tap of gold rain, already credited by the board's loop: the number and the bounce.
  void AddOxigenAutoTap(SpecialNumber produced);
  void AutoTap(SpecialNumber produced);
  void StopAutoTap();
  void Jump();
  void Bounce();
  void Vibrate();
  void SpawnTapFx(Vec2 point);
  void SpawnUpgradeParticle();
  void ScrollToParentItem();
  void RunAnimBuffed();
  void StopAnimBuffed();
  void OnUpgradeTree(PlantTreeData data);
  void OnWatchVideoCompletedFromTreeView(std::string treeId);
  // The tap (press and release without a drag).
  void OnTap(Vec2 canvasPoint);

  PlantWaitting* GetPlantWaitting() const { return plantWaitting; }
  GameObject* AvatarObj() const { return plantTreeAvatarObj; }
  BoardItemSlot* Slot() const { return slot; }
  PlantTree* GetPlantTreeOfSlot() const;
  // The slot's tree is planted and has finished growing.
  bool IsGrown() const;
  bool ProductionRunning() const { return coUpdateRuntime.IsRunning(); }
  BoardItemView* FloorView() const;

  // Move mode. ApplyNewData plays the move cue, then ApplyData moves the view into `newParent`
  // (a slot view) and the board with it, or, with backToInitPos, only back to its own slot's
  // centre. ApplyDataWhenPause lands a dragged tree before the game is saved.
  void ApplyNewData(BoardItemSlotView* newParent, bool backToInitPos);
  void ApplyData(BoardItemSlotView* newParent, bool backToInitPos);
  void ApplyDataWhenPause();
  // Released over the sell area: the tree is sold and its view left empty.
  void Sell();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  PlantWaitting* plantWaitting = nullptr;
  Image* avatar = nullptr;
  GameObject* plantTreeAvatarObj = nullptr;
  Vec2 particleUpgradePos{0, 30};
  Vec2 particleEvolvePos, particlePlantTreePos;
  std::string buffedAnim = "buffed", idleAnim = "idle", tapMixAnim = "tap mix";
  bool looked = false;
  BoardItemSlot* slot = nullptr;
  RoutineHandle coUpdateRuntime;
  bool hideByOptimize = false;
  bool isAutoTap = false;
  bool moving = false;
  bool animating = false;
  bool jumping = false, bouncing = false;
  TweenPtr transformScaleTween, transformMoveTween;
  int totalTapForTutorial = 0;
  float initDragY = 0;
  float offsetToHideLongPress = 0.5f;
  GameObject* originParent = nullptr;
  PlantTreeAnimState currentAnimLoopState = PlantTreeAnimState::Idle;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Routine UpdateRuntime(float phase);
  void StartProduction();
  void StopProduction();
  void KillPictureTweens();
  void ShowNumber(double amount, bool critical, float posY);
  void StartMoveDrag(Vec2 position);
  void EndMoveDrag();
  // The dragged tree draws above everything; touches still reach what lies under it.
  void SetDragLayer(bool on);
  bool longPressShown = false;
  Canvas* dragLayer = nullptr;
  TweenPtr moveTween;
  // The numbers this tree showed last, plain and critical, for merging.
  Handle<OxigenView> lastNumber, lastCriticalNumber;
};
