/*
 * Shows one slot's tree and turns touches on it into production, a long press or a move. SetData
 * picks what is visible: nothing, the countdown of a growing tree, or the picture of a grown one.
 * A tap credits oxygen and then plays its effects, while automatic production arrives already
 * credited and is just displayed. In move mode a press hands the tree to PlantTreeMover, which
 * calls back into ApplyNewData to change slots. The flags jumping, bouncing, animating and moving
 * keep these motions apart, and ResetMotion clears them when the view gets another slot.
 */
#include "board/view/PlantTreeView.h"

#include <algorithm>

#include "board/BoardItemSlot.h"
#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "board/Production.h"
#include "board/view/BoardHooks.h"
#include "board/view/BoardItemSlotView.h"
#include "board/view/BoardItemView.h"
#include "board/view/BoardView.h"
#include "board/view/BubbleView.h"
#include "board/view/FxTap.h"
#include "board/view/LongPress.h"
#include "board/view/ObjectPoolManager.h"
#include "board/view/OxigenView.h"
#include "board/view/ParticleUpgradeTree.h"
#include "board/view/PlantTreeMover.h"
#include "board/view/PlantWaitting.h"
#include "board/view/SellTree.h"
#include "core/EventName.h"
#include "core/GameController.h"
#include "core/PlayerOptions.h"
#include "core/SectionSettings.h"
#include "core/TaskUtil.h"
#include "core/Timer.h"
#include "economy/IAnalyticsSink.h"
#include "economy/LevelManager.h"
#include "economy/PlantTreeData.h"
#include "economy/Tree.h"
#include "platform/device/Vibration.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/WorldCamera.h"
#include "services/AnalyticsEventName.h"
#include "services/SoundManager.h"
#include "session/GameEvents.h"
#include "session/GameSession.h"
#include "ui/Menu.h"
#include "ui/Palette.h"
#include "ui/SellTreePopup.h"

namespace {
constexpr float JumpHeight = 15;
constexpr float TweenHalf = 0.15f;
// In world units, unlike JumpHeight: Bounce converts it to canvas units before it moves the
// picture.
constexpr float BounceHeightWorld = 0.1f;
constexpr float BounceScaleY = 0.95f;
constexpr float BubbleLocalY = -150;
// Where a tree stands in its slot view: its picture's base on the soil line.
constexpr Vec2 RestPosition{0, 32 + 150};
constexpr float MoveSeconds = 0.5f;
constexpr int DragSortingOrder = 2;

// Replaces characters one for one, so neighbouring ones give a double underscore: "Oak-No. 2"
// becomes "Oak_No__2".
std::string AnalyticsName(std::string name) {
  for (char& c : name)
    if (c == '-' || c == '.' || c == ' ') c = '_';
  return name;
}

// The countdown of a growing tree: a ring that fills, the time left, and the video button.
PlantWaitting* BuildCountdown(GameObject* parent) {
  GameObject* root = GameObject::Create("plantWaitting", parent);
  root->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {240, 300});
  auto* waitting = root->AddComponent<PlantWaitting>();

  GameObject* sprout = GameObject::Create("sprout", root);
  sprout->Transform().Place({0.5f, 0}, {0.5f, 0}, {0, 16}, {110, 138});
  auto* sproutImage = sprout->AddComponent<Image>();
  sproutImage->SetSprite("icons/clock");
  sproutImage->SetPreserveAspect(true);
  sproutImage->SetRaycastTarget(false);

  // The bar stands above the sapling, the video button above the bar.
  GameObject* back = GameObject::Create("progressBack", root);
  // Pieces are placed by their bottom edge: the sapling covers 16 to 154, the bar 160 to 218 and
  // the button 228 to 352. The button thus reaches 52 above the 300 high root, and a taller bar
  // would need the button moved up.
  back->Transform().Place({0.5f, 0}, {0.5f, 0}, {0, 160}, {236, 58});
  auto* backImage = back->AddComponent<Image>();
  backImage->SetSprite("ui/progress_back");
  backImage->SetType(Image::Type::Sliced);
  backImage->SetSliced({160, 28}, 16, 14, 16, 14);
  backImage->SetRaycastTarget(false);
  GameObject* fill = GameObject::Create("progressImage", back);
  fill->Transform().Stretch();
  // Leaves a rim of the back visible: 236 x 58 shrinks to 224 x 44.
  fill->Transform().SetSizeDelta({-12, -14});
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->SetSprite("ui/progress_fill");
  fillImage->SetFilled(Image::FillMethod::Horizontal, 0, 0);
  fillImage->SetRaycastTarget(false);
  waitting->progressImage = fillImage;

  GameObject* text = GameObject::Create("progressText", back);
  text->Transform().Stretch();
  auto* label = text->AddComponent<Label>();
  label->SetFontSize(40);
  label->SetWrap(false);
  label->SetRichText(false);
  label->SetColor(Palette::PlantProgressText);
  label->SetRaycastTarget(false);
  waitting->progressText = label;

  GameObject* video = GameObject::Create("videoButton", root);
  video->Transform().Place({0.5f, 0}, {0.5f, 0}, {0, 228}, {170, 124});
  auto* videoImage = video->AddComponent<Image>();
  videoImage->SetSprite("ui/button_purple");
  auto* button = video->AddComponent<Button>();
  GameObject* icon = GameObject::Create("icon", video);
  icon->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {76, 76});
  auto* iconImage = icon->AddComponent<Image>();
  iconImage->SetSprite("icons/video");
  iconImage->SetPreserveAspect(true);
  iconImage->SetRaycastTarget(false);
  Handle<PlantWaitting> handle(waitting);
  // The listener holds a handle, so a click that comes after the countdown is destroyed does
  // nothing.
  button->AddListener([handle] {
    if (PlantWaitting* w = handle.Get()) w->OnWatchVideoClick();
  });
  waitting->videoButton = button;
  return waitting;
}
}  // namespace

PlantTreeView* PlantTreeView::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("tree", parent);
  // The picture's base stands on the soil line; the view's centre is the picture's centre.
  root->Transform().Place({0.5f, 0}, {0.5f, 0.5f}, RestPosition, {240, 300});
  GameObject* avatarObj = GameObject::Create("avatar", root);
  // The pivot lies 16 of 300 up the picture and is placed 16 above the root's bottom, so the
  // picture covers the root exactly. Scaling works from that point, which keeps the base on the
  // soil while Bounce squashes the picture.
  avatarObj->Transform().Place({0.5f, 0}, {0.5f, 16.0f / 300}, {0, 16}, {240, 300});
  auto* image = avatarObj->AddComponent<Image>();
  image->SetPreserveAspect(true);
  // Stays off until SetData finds a grown tree; an enabled picture would take hits on an empty
  // slot.
  image->SetEnabled(false);
  PlantWaitting* waitting = BuildCountdown(root);
  waitting->Owner().SetActive(false);
  auto* view = root->AddComponent<PlantTreeView>();
  view->plantWaitting = waitting;
  view->avatar = image;
  view->plantTreeAvatarObj = avatarObj;
  waitting->plantTreeView = view;
  return view;
}

void PlantTreeView::Awake() {
  GameEvents::AddListener(EventName::On_Watch_Video_Completed_From_TreeView,
                          Callback<std::string>(this, &PlantTreeView::OnWatchVideoCompletedFromTreeView));
}

void PlantTreeView::OnDestroy() {
  // Has to name the same event and method as Awake, or the event would still call a view that is
  // gone.
  GameEvents::RemoveListener(EventName::On_Watch_Video_Completed_From_TreeView,
                             Callback<std::string>(this, &PlantTreeView::OnWatchVideoCompletedFromTreeView));
  if (BoardView* board = BoardView::Instance(); board && board->draggingPlantTreeView == this)
    board->draggingPlantTreeView = nullptr;
  // A drag of a view that goes (the scene ends) is forgotten with it.
  if (PlantTreeMover* mover = PlantTreeMover::Instance(); mover && mover->initialPlantTreeView == this)
    mover->EndDradWhenSellTree();
}

// Borrowed from the slot, not owned. It is read anew at each use because a swap or a sale changes
// the slot's record.
PlantTree* PlantTreeView::GetPlantTreeOfSlot() const { return slot ? slot->GetPlantTree().get() : nullptr; }

bool PlantTreeView::IsGrown() const {
  PlantTree* plantTree = GetPlantTreeOfSlot();
  return plantTree && plantTree->tree && !plantTree->Planting();
}

BoardItemView* PlantTreeView::FloorView() const { return Owner().GetComponentInParent<BoardItemView>(); }

// Setting the same slot again refreshes the display and leaves running motions alone; another slot
// resets them first. A slot that is not looked must hold a tree with its type, as both are used
// below without a test.
void PlantTreeView::SetData(BoardItemSlot* newSlot) {
  if (slot != newSlot) ResetMotion();
  slot = newSlot;
  // A null slot is handled like a looked one: countdown stopped, picture off.
  looked = !slot || slot->Looked();
  if (looked) {
    if (plantWaitting) plantWaitting->Stop();
    if (avatar) avatar->SetEnabled(false);
    if (plantWaitting) plantWaitting->Owner().SetActive(false);
    return;
  }
  PlantTree* plantTree = GetPlantTreeOfSlot();
  Tree* tree = plantTree->tree;
  if (plantTree->Planting()) {
    Log::Info("{} Plantting", tree->Name());
    if (avatar) avatar->SetEnabled(false);
    if (plantWaitting) {
      plantWaitting->Owner().SetActive(true);
      // A sapling of the type stands in the soil while it grows.
      if (GameObject* sprout = plantWaitting->Owner().Find("sprout"))
        if (auto* image = sprout->GetComponent<Image>()) image->SetSprite(tree->PlantTreeIcon(1));
      // The cast drops the fraction of the growing time, so 12.9 becomes 12.
      plantWaitting->StartWaitting(tree->idString, static_cast<int>(tree->TimePlant()));
    }
  } else {
    originParent = Owner().Parent();
    if (plantWaitting) plantWaitting->Stop();
    if (avatar) {
      avatar->SetEnabled(true);
      avatar->SetSprite(tree->PlantTreeIcon(plantTree->CurrentLevel()));
    }
    // One running boost is enough. A view filled while a boost is on starts in the buffed state
    // without waiting for RunAnimBuffed.
    const bool buffed = SectionSettings::criticalBoostActivate || SectionSettings::goldRainActivate ||
                        SectionSettings::ghostFarmerActivate;
    currentAnimLoopState = buffed ? PlantTreeAnimState::Buffed : PlantTreeAnimState::Idle;
  }
  totalTapForTutorial = 0;
}

void PlantTreeView::OnPlantProgressCompleted() {
  PlantTree* plantTree = GetPlantTreeOfSlot();
  if (!plantTree || !plantTree->tree) return;
  Tree* tree = plantTree->tree;
  // A growth end that arrives twice (timer and video together) is ignored the second time.
  if (!tree->Plantting() || !plantTree->Planting()) return;
  tree->Plant();
  // The growth is over however it ended: a countdown still running would end the type's next
  // planting early.
  if (plantWaitting) {
    if (Timer* timer = plantWaitting->GetTimer(); timer && timer->IsActive()) timer->Invalidate();
    plantWaitting->Owner().SetActive(false);
  }
  GameEvents::Dispatch(EventName::On_Stop_Plant_Waitting, tree->idString);
  GameEvents::Dispatch(EventName::On_Stop_Plant_Tree_Particle, this);
  if (BoardHooks::Get().onPlantProgressCompleted) BoardHooks::Get().onPlantProgressCompleted(*this);
  std::string event = AnalyticsEventName::PLANT_KEY;
  // The event key must contain both "{0}" and "{1}": a failed find gives npos, and replace would
  // throw std::out_of_range. For seed 3 the first marker becomes "3", which cannot be mistaken for
  // the second.
  event.replace(event.find("{0}"), 3, std::to_string(plantTree->seed));
  event.replace(event.find("{1}"), 3, AnalyticsName(tree->Name()));
  IAnalyticsSink::Instance().SendLogEvent(event);
  if (SoundManager::instance) SoundManager::instance->PlayProgressCompleted();
}

void PlantTreeView::Release() {
  SetData(nullptr);
  // SetData resets the motion just when the slot changes, so a view that had no slot still needs
  // this call.
  ResetMotion();
}

void PlantTreeView::ResetMotion() {
  KillPictureTweens();
  jumping = false;
  bouncing = false;
  isAutoTap = false;
  totalTapForTutorial = 0;
  // The slide is finished first and the rest position is set at the end of this method, so
  // wherever the slide or a drag left the view, it ends at rest.
  if (moveTween && moveTween->IsActive()) moveTween->Kill(true);
  moveTween.reset();
  animating = false;
  if (moving) {
    moving = false;
    SetDragLayer(false);
  }
  // The ring is shared by all trees, so a view hides it here just if it was the one that showed
  // it.
  if (longPressShown && LongPress::Instance()) LongPress::Instance()->Hide();
  longPressShown = false;
  Owner().Transform().SetAnchoredPosition(RestPosition);
}

// Productions join the number on show for 0.35 s from its first appearance; merging does not
// extend that time. With 10 produced at 0, 0.2 and 0.5 s, the first number grows to 20 and the
// third starts a new one. Critical and plain amounts keep separate handles because Merge refuses
// to mix them.
void PlantTreeView::ShowNumber(double amount, bool critical, float posY) {
  if (!ObjectPoolManager::Instance()) return;
  // Fast taps and gold rain add to the number that has just appeared rather than pile up on it.
  Handle<OxigenView>& last = critical ? lastCriticalNumber : lastNumber;
  // The pooled number may meanwhile serve another tree. Merge then sees a different source and
  // returns false.
  if (OxigenView* fresh = last.Get(); fresh && fresh->Merge(amount, critical, this)) return;
  GameObject* number =
      ObjectPoolManager::Instance()->Spawn(ObjectPoolManager::Oxigen, Transform().TransformPoint({0, posY}));
  if (number)
    if (auto* view = number->GetComponent<OxigenView>()) {
      view->Init(amount, critical, this);
      last = Handle<OxigenView>(view);
    }
}

// Displays an amount and credits nothing; the caller must have done that.
void PlantTreeView::ShowProduction(SpecialNumber produced) {
  PlantTree* plantTree = GetPlantTreeOfSlot();
  if (!plantTree || !plantTree->tree) return;
  ShowNumber(produced.value, produced.isCritical, plantTree->tree->OxigenSpawnPosY(plantTree->seed));
  if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) {
    GameObject* bubble = pools->Spawn(ObjectPoolManager::Bubble, Transform().TransformPoint({0, BubbleLocalY}));
    if (bubble)
      if (auto* view = bubble->GetComponent<BubbleView>()) view->Init();
  }
  Bounce();
}

void PlantTreeView::AddOxigen() {
  PlantTree* plantTree = GetPlantTreeOfSlot();
  if (!plantTree || !plantTree->tree) return;
  GameSession* session = GameSession::Current();
  if (!session) return;
  // Credits the tree here and shows the amount that was really granted, critical or not. Without a
  // session nothing is credited or shown.
  SpecialNumber p = session->Productions().Credit(*plantTree);
  ShowNumber(p.value, p.isCritical, plantTree->tree->OxigenSpawnPosY(plantTree->seed));
}

void PlantTreeView::AddOxigenAutoTap(SpecialNumber p) {
  PlantTree* plantTree = GetPlantTreeOfSlot();
  if (!plantTree || !plantTree->tree) return;
  // The board's production has credited the tick (oxygen and coins); this shows the tree's share.
  ShowNumber(p.value, p.isCritical, plantTree->tree->OxigenSpawnPosY(plantTree->seed));
  Bounce();
}

void PlantTreeView::AutoTap(SpecialNumber produced) {
  PlantTree* plantTree = GetPlantTreeOfSlot();
  if (!plantTree || !plantTree->tree) return;
  isAutoTap = true;
  AddOxigenAutoTap(produced);
}

void PlantTreeView::StopAutoTap() {
  PlantTree* plantTree = GetPlantTreeOfSlot();
  if (!plantTree || !plantTree->tree) return;
  isAutoTap = false;
}

void PlantTreeView::KillPictureTweens() {
  // Running tweens jump to their end, so the picture never keeps a half-done offset.
  if (transformMoveTween && transformMoveTween->IsActive()) transformMoveTween->Kill(true);
  if (transformScaleTween && transformScaleTween->IsActive()) transformScaleTween->Kill(true);
  transformMoveTween.reset();
  transformScaleTween.reset();
}

void PlantTreeView::Jump() {
  if (!plantTreeAvatarObj || PlayerOptions::ReducedMotion()) return;
  // The jump is relative to where the picture is now. Without ending the running motion first,
  // quick taps would start from a raised picture and let it creep upwards.
  KillPictureTweens();
  // Set after the kill, so that a completion run by the kill cannot clear it.
  jumping = true;
  Handle<PlantTreeView> self(this);
  transformMoveTween = Tweens::MoveLocalBy(plantTreeAvatarObj, {0, JumpHeight}, TweenHalf);
  transformMoveTween->SetEase(Ease::OutCubic).SetLoops(2, Tween::LoopType::Yoyo).OnComplete([self] {
    if (PlantTreeView* view = self.Get()) view->jumping = false;
  });
}

void PlantTreeView::Bounce() {
  // Production can come faster than a bounce lasts. A running jump or bounce is left to finish
  // rather than restarted, and the new bounce is dropped.
  if (jumping || bouncing || !plantTreeAvatarObj) return;
  KillPictureTweens();
  Handle<PlantTreeView> self(this);
  transformScaleTween = Tweens::ScaleTo(plantTreeAvatarObj, Vec2{1, BounceScaleY}, TweenHalf);
  transformScaleTween->SetLoops(2, Tween::LoopType::Yoyo);
  bouncing = true;
  // The squash and the lift both last 0.3 s; the lift's completion stands for both and reopens
  // Bounce.
  transformMoveTween =
      Tweens::MoveLocalBy(plantTreeAvatarObj, {0, BounceHeightWorld * WorldCamera::CanvasUnitsPerWorldUnit}, TweenHalf);
  transformMoveTween->SetLoops(2, Tween::LoopType::Yoyo).OnComplete([self] {
    if (PlantTreeView* view = self.Get()) view->bouncing = false;
  });
}

void PlantTreeView::Vibrate() {
  if (SectionSettings::VibrationsEnable()) Vibration::Vibrate(35);
}

void PlantTreeView::SpawnTapFx(Vec2 point) {
  if (!ObjectPoolManager::Instance() || PlayerOptions::ReducedMotion()) return;
  if (GameObject* fx = ObjectPoolManager::Instance()->Spawn(ObjectPoolManager::FxTap, point))
    if (auto* tap = fx->GetComponent<FxTap>()) tap->Init();
}

void PlantTreeView::SpawnUpgradeParticle() {
  if (!ObjectPoolManager::Instance()) return;
  if (GameObject* fx = ObjectPoolManager::Instance()->SpawnLocal(ObjectPoolManager::ParticleUpgradeTree,
                                                                 particleUpgradePos, &Owner()))
    if (auto* upgrade = fx->GetComponent<ParticleUpgradeTree>()) upgrade->Init();
}

void PlantTreeView::ScrollToParentItem() {
  if (BoardView::Instance()) BoardView::Instance()->MoverToTarget(FloorView(), false);
}

void PlantTreeView::RunAnimBuffed() {
  PlantTree* plantTree = GetPlantTreeOfSlot();
  if (plantTree && plantTree->tree) currentAnimLoopState = PlantTreeAnimState::Buffed;
}

void PlantTreeView::StopAnimBuffed() {
  PlantTree* plantTree = GetPlantTreeOfSlot();
  if (plantTree && plantTree->tree) currentAnimLoopState = PlantTreeAnimState::Idle;
}

void PlantTreeView::OnUpgradeTree(PlantTreeData data) {
  PlantTree* plantTree = GetPlantTreeOfSlot();
  // Several trees can share a type, so the seed has to match as well as the key.
  const bool newest =
      plantTree && plantTree->tree && plantTree->tree->idString == data.key && plantTree->seed == data.seed;
  // A tree at level 1 does not scroll the board, nor does an upgrade while the tab is hidden.
  if (newest && !BoardHooks::Get().isTabHidden() && plantTree->tree->CurrentLevel() > 1) ScrollToParentItem();
  if (!newest) return;
  Jump();
  if (avatar) {
    avatar->SetEnabled(true);
    if (avatar->Sprite() != data.avatar) avatar->SetSprite(data.avatar);
  }
  if (BoardHooks::Get().tutorialDone()) {
    if (BoardHooks::Get().openTabTreeFirstTime()) {
      // On the first opening of the tree tab the burst waits half a second. The view may be
      // destroyed in that time, hence the handle.
      Handle<PlantTreeView> self(this);
      TaskUtil::Schedule(
          this,
          [self] {
            if (PlantTreeView* view = self.Get()) view->SpawnUpgradeParticle();
          },
          0.5f);
    } else {
      SpawnUpgradeParticle();
    }
  }
  // Cleared even when the tutorial is not done and no burst was shown, so later upgrades burst
  // without the delay.
  BoardHooks::Get().setOpenTabTreeFirstTime(false);
}

void PlantTreeView::OnWatchVideoCompletedFromTreeView(std::string treeId) {
  PlantTree* plantTree = GetPlantTreeOfSlot();
  // The event reaches all tree views. A view reacts if the type is its own and its tree is still
  // growing.
  if (!plantTree || !plantTree->tree || plantTree->tree->idString != treeId || !plantTree->Planting()) return;
  if (plantWaitting) plantWaitting->OnWatchVideoCompleted();
  ScrollToParentItem();
}

void PlantTreeView::OnTap(Vec2 canvasPoint) {
  if (BoardHooks::Get().isMoveMode() || !slot) return;
  PlantTree* plantTree = GetPlantTreeOfSlot();
  if (!plantTree || !plantTree->tree || plantTree->Planting()) return;
  // The oxygen is credited before the event goes out, so listeners find it already counted.
  AddOxigen();
  GameEvents::Dispatch(EventName::On_Tree_Tapped);
  Jump();
  Vibrate();
  SpawnTapFx(canvasPoint);
  if (SoundManager::instance) SoundManager::instance->PlayTapToTree();
  if (BoardHooks::Get().onTreeTapped) BoardHooks::Get().onTreeTapped(*this);
}

void PlantTreeView::OnPointerClick(PointerEventData& eventData) { OnTap(eventData.position); }

void PlantTreeView::OnPointerDown(PointerEventData& eventData) {
  if (BoardHooks::Get().isMoveMode()) {
    // In move mode the drag begins with the press, not with the first movement, which is why
    // OnBeginDrag returns at once in that mode.
    if (IsGrown() && PlantTreeMover::Instance()) StartMoveDrag(eventData.position);
    return;
  }
  if (!IsGrown() || BoardHooks::Get().tutorialShowing() || !LongPress::Instance()) return;
  LongPress::Instance()->Show(GetPlantTreeOfSlot()->tree->idString, FloorView(), eventData.position);
  // OnDrag measures the finger's vertical travel from here to decide when a press has become a
  // scroll.
  initDragY = eventData.position.y;
  longPressShown = true;
}

void PlantTreeView::OnPointerUp(PointerEventData& /*eventData*/) {
  // A moved tree never showed the ring in this press, so ending the drag is all there is to do.
  if (BoardHooks::Get().isMoveMode() && moving) {
    EndMoveDrag();
    return;
  }
  if (LongPress::Instance()) LongPress::Instance()->Hide();
  longPressShown = false;
}

// Outside move mode, drags that start on a tree scroll the board and a vertical move hides the
// long-press ring; in move mode they move the tree.
void PlantTreeView::OnBeginDrag(PointerEventData& eventData) {
  if (BoardHooks::Get().isMoveMode()) return;
  if (BoardView::Instance() && BoardView::Instance()->GetScrollRect())
    BoardView::Instance()->GetScrollRect()->OnBeginDrag(eventData);
}

void PlantTreeView::OnDrag(PointerEventData& eventData) {
  if (BoardHooks::Get().isMoveMode()) {
    if (moving && PlantTreeMover::Instance()) PlantTreeMover::Instance()->Drag(this, eventData.position);
    return;
  }
  // The distance counts up or down from the press and is set in world units. Clearing the flag
  // makes the ring hide once per press, while the scroll gets each movement either way.
  if (longPressShown &&
      std::abs(eventData.position.y - initDragY) >= offsetToHideLongPress * WorldCamera::CanvasUnitsPerWorldUnit) {
    if (LongPress::Instance()) LongPress::Instance()->Hide();
    longPressShown = false;
  }
  if (BoardView::Instance() && BoardView::Instance()->GetScrollRect())
    BoardView::Instance()->GetScrollRect()->OnDrag(eventData);
}

void PlantTreeView::OnEndDrag(PointerEventData& eventData) {
  if (BoardHooks::Get().isMoveMode()) return;
  if (BoardView::Instance() && BoardView::Instance()->GetScrollRect())
    BoardView::Instance()->GetScrollRect()->OnEndDrag(eventData);
}

// ---- Move mode -------------------------------------------------------------------------------

void PlantTreeView::SetDragLayer(bool on) {
  // The canvas is added at the first drag and kept for later ones. Switching the layer off before
  // that has nothing to undo.
  if (on && !dragLayer) dragLayer = Owner().AddComponent<Canvas>();
  if (!dragLayer) return;
  if (on) dragLayer->SetSorting(SortingLayer::Default, DragSortingOrder);
  else dragLayer->SetOverrideSorting(false);
}

// The caller must have checked that the tree is grown and the mover exists, since both are used
// untested. PlantTreeMover::Update does nothing until moving is set, which happens last, when the
// drag is fully recorded.
void PlantTreeView::StartMoveDrag(Vec2 position) {
  SetDragLayer(true);
  PlantTreeMover::Instance()->BeginDrag(GetPlantTreeOfSlot(), position);
  if (BoardView::Instance()) BoardView::Instance()->draggingPlantTreeView = this;
  moving = true;
}

void PlantTreeView::EndMoveDrag() {
  moving = false;
  if (BoardView::Instance()) BoardView::Instance()->draggingPlantTreeView = nullptr;
  SetDragLayer(false);
  // Sell goes first because it needs the slot the drag has reached. EndDrag follows even after a
  // sale: the emptied view must still move under the slot view it ended in, and the mover must
  // forget the drag.
  if (SellTree::Instance() && SellTree::Instance()->Showing()) Sell();
  if (PlantTreeMover::Instance()) PlantTreeMover::Instance()->EndDrag(this);
}

// Ends a drag as a release would, but without selling: a tree held over the sell area lands in its
// slot and the area just closes.
void PlantTreeView::ApplyDataWhenPause() {
  if (!moving || !BoardHooks::Get().isMoveMode()) return;
  moving = false;
  SetDragLayer(false);
  if (PlantTreeMover::Instance()) PlantTreeMover::Instance()->EndDrag(this);
  if (SellTree::Instance() && SellTree::Instance()->Showing()) SellTree::Instance()->Hide();
  if (BoardView::Instance()) BoardView::Instance()->draggingPlantTreeView = nullptr;
}

void PlantTreeView::ApplyNewData(BoardItemSlotView* newParent, bool backToInitPos) {
  if (SoundManager::instance) SoundManager::instance->PlayMoveTree();
  ApplyData(newParent, backToInitPos);
}

void PlantTreeView::ApplyData(BoardItemSlotView* newParent, bool backToInitPos) {
  if (!newParent) return;
  animating = true;
  if (!backToInitPos) {
    // The view keeps its place on screen when its parent changes, so the tween below slides it
    // from there to its rest position.
    Owner().SetParent(&newParent->Owner(), true);
    // Drawn below the slot view's other pieces (its plant button).
    Owner().SetAsFirstSibling();
    newParent->plantTreeView = this;
    // The tree takes the slot in the board too, trading places with the record standing there.
    if (slot && newParent->slot && slot != newParent->slot && BoardManager::Instance())
      BoardManager::Instance()->SwapTrees(*slot, *newParent->slot);
    // Must follow the swap, which needs the slot the view is leaving.
    if (newParent->slot) slot = newParent->slot;
  }
  if (moveTween && moveTween->IsActive()) moveTween->Kill(true);
  Handle<PlantTreeView> self(this);
  moveTween = Tweens::MoveAnchored(&Owner(), RestPosition, MoveSeconds);
  // While animating is set, PlantTreeMover passes over this tree, so it cannot be displaced during
  // the half second of its slide.
  moveTween->SetEase(Ease::OutQuint).OnComplete([self] {
    if (PlantTreeView* view = self.Get()) view->animating = false;
  });
}

void PlantTreeView::Sell() {
  PlantTree* plantTree = GetPlantTreeOfSlot();
  BoardManager* board = BoardManager::Instance();
  if (!slot || !plantTree || !plantTree->tree || !board) return;
  // Copied before the sale, as the record they are read from leaves the board with it.
  const std::string id = plantTree->tree->idString;
  const std::string name = plantTree->tree->Name();
  // One step of the model: the tree leaves the board and its price is paid and saved.
  const double earning = board->SellPlantTree(*slot);
  // A slot that still holds its tree means the sale did not happen, so the picture stays and no
  // popup or event follows.
  if (!slot->Looked()) return;
  looked = true;
  if (avatar) {
    avatar->SetEnabled(false);
    avatar->SetSprite("");
  }
  if (Menu* menu = Menu::Instance())
    menu->OpenPopup<SellTreePopup>(SellTreePopup::Path, [earning](SellTreePopup* popup) {
      if (popup) popup->OnOpen(earning);
    });
  Owner().Transform().SetAnchoredPosition(RestPosition);
  GameEvents::Dispatch(EventName::SellTree, id);
  IAnalyticsSink::Instance().SendLogEvent(AnalyticsEventName::SellTree(name));
  if (SellTree* area = SellTree::Instance()) {
    area->lastSale = earning;
    area->Hide();
  }
}
