#pragma once
// The tree of one board slot: shows the planted tree, runs its growth countdown, produces on every
// tap and shows what the board's production credits it with - once a second, and ten times a
// second under gold rain - while its floor is on screen.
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

  // Shows `slot`'s tree (none for an empty slot or null), dropping what the view showed before.
  void SetData(BoardItemSlot* slot);
  // The floor left the view: the view lets go of its slot and of everything it was doing.
  void Release();
  void OnPlantProgressCompleted();
  void AddOxigen();
  // The once-a-second production, already credited by the board: the number, a bubble, a bounce.
  void ShowProduction(SpecialNumber produced);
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
  void KillPictureTweens();
  // Every tween and drag state of the view, as a freshly built one.
  void ResetMotion();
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
