/*
 * Carries one tree under the finger in move mode and shifts the trees it meets. BeginDrag records
 * the starting points, Drag and Update move the tree and test what lies under the finger, and
 * EndDrag settles it and clears the drag. The dragged view stays a child of its first slot view
 * until release, while its slot pointer already follows the board, so the two differ during a
 * drag.
 */
#include "board/view/PlantTreeMover.h"

#include <algorithm>

#include "board/BoardItem.h"
#include "board/BoardItemSlot.h"
#include "board/PlantTree.h"
#include "board/view/BoardItemSlotView.h"
#include "board/view/BoardItemView.h"
#include "board/view/BoardView.h"
#include "board/view/PlantTreeView.h"
#include "board/view/SellTree.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/ScrollRect.h"

namespace {
// A tree view is a direct child of its slot view; the result is null when it has no parent or the
// parent is something else.
BoardItemSlotView* SlotViewOf(const PlantTreeView& view) {
  GameObject* parent = view.Owner().Parent();
  return parent ? parent->GetComponent<BoardItemSlotView>() : nullptr;
}
}  // namespace

void PlantTreeMover::Awake() { BindInstance(this); }

void PlantTreeMover::Start() {
  raycaster = Owner().GetComponent<GraphicRaycaster>();
  // isMover starts out true, so the first Start switches the mode off and gives multi-touch back.
  if (isMover) {
    isMover = false;
    EventSystem::SetMultiTouchEnabled(true);
  }
}

void PlantTreeMover::OnDestroy() {
  // The multi-touch setting belongs to the event system and would outlast this component.
  if (isMover) EventSystem::SetMultiTouchEnabled(true);
  UnbindInstance(this);
}

void PlantTreeMover::Activate() {
  if (isMover) return;
  EventSystem::SetMultiTouchEnabled(false);
  isMover = true;
}

void PlantTreeMover::Deactivate() {
  if (!isMover) return;
  isMover = false;
  EventSystem::SetMultiTouchEnabled(true);
}

void PlantTreeMover::BeginDrag(PlantTree* plantTree, Vec2 position) {
  initialPlantTreeView = BoardView::Instance() ? BoardView::Instance()->GetPlantTreeView(plantTree) : nullptr;
  draggingPlantTree = plantTree;
  replacingPlantTreeView = nullptr;
  initialDragPos = position;
  lastPosition = position;
  initialPos = initialPlantTreeView ? initialPlantTreeView->Transform().Position() : Vec2{};
  // Null here means that no tree has been displaced yet, which Displace and EndDrag both test.
  lastTransform = nullptr;
  currentTransform = nullptr;
}

void PlantTreeMover::Drag(PlantTreeView* view, Vec2 position) {
  // Drops moves that do not belong to the current drag. The test still passes after a displacement
  // because Displace points the view at the slot where its tree now stands.
  if (!view || !draggingPlantTree || view->GetPlantTreeOfSlot() != draggingPlantTree) return;
  lastPosition = position;
  Follow(*view, position);
  HoverTest(*view, position);
}

// With the tree at (300, 500) and the press at (310, 520), a finger at (400, 700) puts the tree at
// (390, 680).
void PlantTreeMover::Follow(PlantTreeView& view, Vec2 position) {
  // The tree keeps the offset from the finger that it had when the drag began.
  view.Transform().SetPosition(initialPos - initialDragPos + position);
}

void PlantTreeMover::HoverTest(PlantTreeView& view, Vec2 position) {
  if (!raycaster) return;
  SellTree* sellArea = nullptr;
  PlantTreeView* replacement = nullptr;
  // The walk ends at the first tree that can be displaced, so a sell area listed after it does not
  // count. Whether the sell area is left showing decides in PlantTreeView::EndMoveDrag if a
  // release sells the tree.
  for (const RaycastResult& hit : raycaster->Raycast(position)) {
    if (!sellArea) sellArea = hit.object->GetComponent<SellTree>();
    replacement = Replacement(hit);
    if (replacement) break;
  }
  SellTree* area = SellTree::Instance();
  if (sellArea && !sellArea->Showing()) sellArea->Show();
  else if (!sellArea && area && area->Showing()) area->Hide();
  if (replacement) Displace(view, *replacement);
}

PlantTreeView* PlantTreeMover::Replacement(const RaycastResult& hit) const {
  // A tree takes hits on its picture, which is off for an empty slot.
  PlantTreeView* candidate = hit.object->GetComponent<PlantTreeView>();
  // A hit on a child counts for the tree when that child is its picture, not when it is part of
  // the countdown.
  if (!candidate && hit.object->Parent()) {
    candidate = hit.object->Parent()->GetComponent<PlantTreeView>();
    if (candidate && candidate->AvatarObj() != hit.object) candidate = nullptr;
  }
  if (!candidate || !candidate->Slot() || !candidate->GetPlantTreeOfSlot()) return nullptr;
  BoardItemView* floor = hit.object->GetComponentInParent<BoardItemView>();
  if (!floor || !floor->UnLocked()) return nullptr;
  // The dragged tree lies under the finger itself, and a tree still sliding to its new slot would
  // otherwise be displaced again at once.
  if (candidate == initialPlantTreeView || candidate->animating) return nullptr;
  if (candidate->GetPlantTreeOfSlot()->Planting()) return nullptr;
  return candidate;
}

void PlantTreeMover::Displace(PlantTreeView& view, PlantTreeView& replacement) {
  replacingPlantTreeView = &replacement;
  // Dragging D from slot A over B and then C: first B goes to A and D's slot becomes B's, then C
  // goes to B's old slot and D's slot becomes C's. Both slot views are read before ApplyNewData,
  // which changes the replacement's parent.
  lastTransform = currentTransform ? currentTransform : SlotViewOf(view);
  currentTransform = SlotViewOf(replacement);
  if (!lastTransform || !currentTransform) return;
  BoardItemSlot* replacementSlot = replacement.Slot();
  // The replacement moves at once into the slot last vacated, trading places in the board with
  // the dragged tree, which from now on stands in the replacement's former slot.
  replacement.ApplyNewData(lastTransform, false);
  view.slot = replacementSlot;
}

void PlantTreeMover::EndDrag(PlantTreeView* view) {
  if (view) {
    // After a displacement the view's slot is already the target's, so this moves the view without
    // a second swap in the board. With none, the tree glides back and keeps its parent.
    if (currentTransform) view->ApplyNewData(currentTransform, false);
    else if (BoardItemSlotView* own = SlotViewOf(initialPlantTreeView ? *initialPlantTreeView : *view))
      view->ApplyNewData(own, true);
  }
  ResetDrag();
}

// Forgets the drag without moving the view, as PlantTreeView::OnDestroy needs for a view that is
// going away.
void PlantTreeMover::EndDradWhenSellTree() { ResetDrag(); }

void PlantTreeMover::ResetDrag() {
  draggingPlantTree = nullptr;
  replacingPlantTreeView = nullptr;
  initialPlantTreeView = nullptr;
  lastTransform = nullptr;
  currentTransform = nullptr;
  initialDragPos = {};
  initialPos = {};
}

void PlantTreeMover::Update() {
  if (!draggingPlantTree || !initialPlantTreeView || !initialPlantTreeView->moving) return;
  if (!ScrollNearEdge()) return;
  // The board moved under a still finger: the tree stays with the finger and meets new trees.
  Follow(*initialPlantTreeView, lastPosition);
  HoverTest(*initialPlantTreeView, lastPosition);
}

bool PlantTreeMover::ScrollNearEdge() {
  BoardView* board = BoardView::Instance();
  ScrollRect* scroll = board ? board->GetScrollRect() : nullptr;
  if (!scroll || !board->mScrollTransform || !board->mContent) return false;
  const Rect visible = board->mScrollTransform->Transform().WorldRect();
  if (!visible.Contains(lastPosition)) return false;
  // At 40 units below the top edge the speed is 1500 * (1 - 40 / 160) = 1125. With 3000 units of
  // room and a frame of 0.02 s, the normalized position grows by 1125 * 0.02 / 3000 = 0.0075.
  const float fromTop = visible.y + visible.height - lastPosition.y;
  const float fromBottom = lastPosition.y - visible.y;
  float speed = 0;
  if (fromTop < EdgeBand) speed = EdgeScrollSpeed * (1 - fromTop / EdgeBand);
  else if (fromBottom < EdgeBand) speed = -EdgeScrollSpeed * (1 - fromBottom / EdgeBand);
  const float room = board->mContent->Transform().Size().y - visible.height;
  // Content that fits in the visible area has nothing to scroll, and a room of zero must not reach
  // the division below.
  if (speed == 0 || room <= 0) return false;
  const float before = scroll->VerticalNormalizedPosition();
  const float after = std::clamp(before + speed * Time::DeltaTime() / room, 0.0f, 1.0f);
  // Already at the end of the scroll: Update then skips the follow and the hover test.
  if (after == before) return false;
  scroll->SetVerticalNormalizedPosition(after);
  return true;
}
