/*
 * Shows the floors in a scroll view, but keeps views only for those near the visible part and
 * those that are pinned or were asked for. Each update finds the visible range, releases views
 * outside it, binds views to floors that came in, and then has the session credit production.
 * floorViews maps a floor index to its view or null, bound lists the indexes that have one, and
 * freeViews holds the spare views, so the three change together. The floors' data lives in
 * BoardManager; work on the whole board loops over that data and calls ShowFloor where it needs a
 * view.
 */
#include "board/view/BoardView.h"

#include <algorithm>
#include <cmath>

#include "board/BoardItem.h"
#include "board/BoardItemSlot.h"
#include "board/BoardManager.h"
#include "board/PlantManager.h"
#include "board/PlantTree.h"
#include "board/Production.h"
#include "board/view/BoardHooks.h"
#include "board/view/BoardItemSlotView.h"
#include "board/view/BoardItemView.h"
#include "board/view/CloudItemMoved.h"
#include "board/view/LongPress.h"
#include "board/view/ObjectPoolManager.h"
#include "board/view/PlantTreeMover.h"
#include "board/view/PlantTreeView.h"
#include "board/view/PlantWaitting.h"
#include "core/EventName.h"
#include "core/GameController.h"
#include "economy/Tree.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/WorldCamera.h"
#include "session/GameEvents.h"
#include "session/GameSession.h"
#include "ui/ScrollRectExtension.h"
#include "ui/ThemedImage.h"

namespace {
constexpr float ScrollSeconds = 0.5f;
constexpr float CentreLift = 275;
// How far above its place a new floor starts its fall.
constexpr float NewFloorDrop = 1000;
constexpr float FillerBottomHeight = 360;

GameObject* BuildFillerBottom(GameObject* parent) {
  GameObject* root = GameObject::Create("FillerBottom", parent);
  root->Transform().Place({0, 0}, {0, 0}, {0, 0}, {BoardItemView::Width, FillerBottomHeight});
  auto* image = root->AddComponent<Image>();
  image->SetSprite("board/filler_bottom");
  image->SetRaycastTarget(false);
  return root;
}

// One floor high, so that it sits on the new top floor after an unlock; the roof stands at its
// bottom and the sky shows above it.
GameObject* BuildFillerTop(GameObject* parent) {
  GameObject* root = GameObject::Create("FillerTop", parent);
  root->Transform().Place({0, 0}, {0, 0}, {0, 0}, {BoardItemView::Width, BoardItemView::Height});
  GameObject* roof = GameObject::Create("roof", root);
  roof->Transform().Place({0, 0}, {0, 0}, {0, 0}, {BoardItemView::Width, 300});
  auto* image = roof->AddComponent<Image>();
  image->SetSprite("board/filler_top");
  image->SetRaycastTarget(false);
  // A cloud drifts over the roof.
  GameObject* cloud = GameObject::Create("cloud", root);
  // The cloud is 126 high and centred at 350, so it spans 287 to 413: inside the filler's 420 and
  // mostly above the roof's 300.
  cloud->Transform().Place({0, 0}, {0.5f, 0.5f}, {300, 350}, {280, 126});
  auto* cloudImage = cloud->AddComponent<Image>();
  cloudImage->SetSprite("board/cloud_2");
  cloudImage->SetRaycastTarget(false);
  ThemedImage::Attach(cloud, "board/cloud_2", "board/cloud_night_2");
  auto* drift = cloud->AddComponent<CloudItemMoved>();
  drift->xMin = -380;
  drift->xMax = 380;
  drift->moveSpeed = 18;
  return root;
}

// Start instantiates floors and fillers by these template names, so Create registers them first.
// The tests let a later board reuse templates that are already there.
void RegisterBoardTemplates() {
  if (!Resources::HasTemplate(BoardView::boardItemTemplate))
    Resources::RegisterTemplate(BoardView::boardItemTemplate,
                                [](GameObject* parent) { return &BoardItemView::Build(parent)->Owner(); });
  if (!Resources::HasTemplate(BoardView::fakeboardItemBottomTemplate))
    Resources::RegisterTemplate(BoardView::fakeboardItemBottomTemplate, &BuildFillerBottom);
  if (!Resources::HasTemplate(BoardView::fakeboardItemTopTemplate))
    Resources::RegisterTemplate(BoardView::fakeboardItemTopTemplate, &BuildFillerTop);
}

// Puts the object's lower left corner at height y above the content's bottom edge, whatever
// anchors its template gave it.
void PlaceInContent(GameObject* object, float y) {
  RectTransform& t = object->Transform();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0, 0});
  t.SetAnchoredPosition({0, y});
}

// Looked() has to be tested first: the tree is read only for a slot that is not free.
bool HasGrowingTree(const BoardItem& floor) {
  for (const BoardItemSlot& slot : floor.Slots())
    if (!slot.Looked() && slot.GetPlantTree()->Planting()) return true;
  return false;
}
}  // namespace

BoardView* BoardView::Create(GameObject* parent) {
  RegisterBoardTemplates();
  GameObject* root = GameObject::Create("BoardView", parent);
  root->Transform().Stretch();

  GameObject* scroll = GameObject::Create("boardScroll", root);
  scroll->Transform().Stretch();
  // A clear backdrop takes the drags and wheel turns that land between the floors.
  auto* backdrop = scroll->AddComponent<Image>();
  backdrop->SetColor(Color::Clear());
  scroll->AddComponent<Mask>();
  // The scrolled rectangle holds the floors' container at its top; below it there is room for a
  // focused low floor to rise above the open tab panel (only while a focus is held).
  GameObject* scrolled = GameObject::Create("scrollContent", scroll);
  scrolled->Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
  scrolled->Transform().SetPivot({0.5f, 1});
  scrolled->Transform().SetAnchoredPosition({0, 0});
  scrolled->Transform().SetSizeDelta({BoardItemView::Width, 0});
  GameObject* content = GameObject::Create("content", scrolled);
  // Floors are placed from its bottom edge, so positive y goes up from the lowest floor.
  content->Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
  content->Transform().SetPivot({0.5f, 1});
  content->Transform().SetAnchoredPosition({0, 0});
  content->Transform().SetSizeDelta({BoardItemView::Width, 0});
  auto* scrollRect = scroll->AddComponent<ScrollRect>();
  scrollRect->SetContent(scrolled);
  scrollRect->SetVertical(true);
  scrollRect->SetHorizontal(false);
  scrollRect->SetMovementType(ScrollRect::MovementType::Elastic);

  // The effects (numbers, bubbles, tap bursts) live in the scrolled content, over the floors:
  // they scroll with the board and are clipped to it.
  ObjectPoolManager::Create(scrolled);
  LongPress::Create(root);

  // Awake may run inside AddComponent, before the fields below are filled, which is why work that
  // needs them waits for Start.
  auto* view = root->AddComponent<BoardView>();
  view->content = content;
  view->mScrollRect = scrollRect;
  view->mScrollTransform = scroll;
  view->mContent = scrolled;
  view->maskTransform = scroll;
  return view;
}

void BoardView::Awake() {
  BindInstance(this);
  if (mScrollRect) mContent = mScrollRect->Content();
  if (!maskTransform)
    if (auto* mask = Owner().GetComponentInChildren<Mask>(true)) maskTransform = &mask->Owner();
}

// The order matters: BuildBoard sets the content's height, the scroll then goes to the bottom, and
// UpdateFloorViews binds the floors seen there. The art warmer comes after that because it needs a
// bound floor to plan from.
void BoardView::Start() {
  // Create's fields are set after Awake; take them again.
  if (mScrollRect) mContent = mScrollRect->Content();
  if (PlantManager* planting = PlantManager::Instance()) {
    // The callbacks look the board up at each call instead of keeping a pointer to it, so they do
    // nothing when there is no board.
    planting->highlightBoard = [] {
      if (BoardView* board = Instance()) board->Highlight();
    };
    planting->normalBoard = [] {
      if (BoardView* board = Instance()) board->Normal();
    };
  }
  BuildBoard();
  BoardManager::Instance()->SetNewFloorHandler([](BoardItem& item) {
    if (BoardView* board = Instance()) board->UnlockedNewItem(&item);
  });
  BoardManager::Instance()->SetDragSettleHandler([] {
    if (BoardView* board = Instance()) board->ApplyDataWhenPause();
  });
  if (mScrollRect) mScrollRect->SetVerticalNormalizedPosition(0);
  UpdateFloorViews();
  if (BoardItemView* floor = bound.empty() ? nullptr : floorViews[static_cast<size_t>(bound.front())]) {
    artWarmer.Plan(floor->Owner(), {fakeItemTop, fakeItemBottom});
    warmingArt = true;
    // The first update takes this to 1 and the second to 0, which is when the trees are listed.
    treeArtInUpdates = 2;
  }
  GameEvents::AddListener(EventName::On_Coin_Changed, Callback<double>(this, &BoardView::OnCoinChanged));
  GameEvents::AddListener(EventName::On_Level_Changed, Callback<int>(this, &BoardView::OnLevelChanged));
  GameEvents::AddListener(EventName::On_Upgrade_Tree, Callback<PlantTreeData>(this, &BoardView::OnUpgradeTree));
  // Tells OnDestroy that the listeners were added; a board destroyed before Start has none to
  // remove.
  listening = true;
  RegisterAutomation();
}

void BoardView::Update() {
  UpdateFloorViews();
  // The trees' pictures are listed from the second frame: the first, the player's first sight of
  // the board, does not wait on a pass over every tree.
  if (treeArtInUpdates > 0 && --treeArtInUpdates == 0) {
    artWarmer.PlanTrees(*BoardManager::Instance());
    // Set again because the first list may already have run out and cleared the flag, and then
    // Step would not be called for the trees.
    warmingArt = true;
  }
  if (warmingArt) warmingArt = artWarmer.Step();
  GameSession* session = GameSession::Current();
  if (session && BoardManager::HasInstance())
    session->Productions().CreditBoard(*BoardManager::Instance(), Time::TotalTime(), this);
}

void BoardView::OnDestroy() {
  // The floor views may be gone already: only the board's auto-tap stops with the board view.
  if (GameSession* session = GameSession::Current()) session->Productions().StopAutoTap();
  if (listening) {
    GameEvents::RemoveListener(EventName::On_Coin_Changed, Callback<double>(this, &BoardView::OnCoinChanged));
    GameEvents::RemoveListener(EventName::On_Level_Changed, Callback<int>(this, &BoardView::OnLevelChanged));
    GameEvents::RemoveListener(EventName::On_Upgrade_Tree, Callback<PlantTreeData>(this, &BoardView::OnUpgradeTree));
  }
  if (BoardManager::HasInstance()) {
    BoardManager::Instance()->SetNewFloorHandler(nullptr);
    BoardManager::Instance()->SetDragSettleHandler(nullptr);
  }
  UnregisterAutomation();
  UnbindInstance(this);
}

// Measures the templates, sizes the content and places both fillers. Other floor views are left to
// UpdateFloorViews, apart from floors with a growing tree, which are bound at once.
void BoardView::BuildBoard() {
  // The probe that measures a floor becomes the first free view.
  GameObject* probe = Resources::Instantiate(boardItemTemplate, content);
  itemSize = probe->Transform().Size().y;
  probe->SetActive(false);
  freeViews.push_back(probe->GetComponent<BoardItemView>());

  fakeItemBottom = Resources::Instantiate(fakeboardItemBottomTemplate, content);
  PlaceInContent(fakeItemBottom, 0);
  originFakeContentBottomSizeY = fakeItemBottom->Transform().Size().y;

  const int count = BoardManager::Instance()->CurrentBoardCount();
  floorViews.assign(static_cast<size_t>(count), nullptr);
  fakeItemTop = Resources::Instantiate(fakeboardItemTopTemplate, content);
  PlaceRoof();
  originFakeContentTopSizeY = fakeItemTop->Transform().Size().y;
  // With this file's fillers of 360 and 420 and floors of 420, ten floors give 360 + 420 + 10 *
  // 420 = 4980.
  totalSize = originFakeContentBottomSizeY + originFakeContentTopSizeY + itemSize * static_cast<float>(count);
  ApplyContentHeight();

  // A growing tree's countdown lives in its view: those floors keep theirs wherever they are.
  const auto& floors = BoardManager::Instance()->BoardItems();
  for (int i = 0; i < count; ++i)
    if (HasGrowingTree(*floors[i])) Bind(i);
  OrderFloors();
}

BoardItemView* BoardView::FloorView(int index) const {
  if (index < 0 || index >= FloorCount()) return nullptr;
  return floorViews[static_cast<size_t>(index)];
}

// Returns the floor's view, binding one if it has none, or null for an index off the board. Use
// the result at once: a later UpdateFloorViews may release the view and give it to another floor.
BoardItemView* BoardView::ShowFloor(int index) {
  if (index < 0 || index >= FloorCount()) return nullptr;
  if (BoardItemView* view = FloorView(index)) return view;
  BoardItemView* view = Bind(index);
  OrderFloors();
  // Made out of view: taken back once the caller is done with it.
  floorsDirty = true;
  return view;
}

// Takes a spare view before creating one. The floor must not have a view yet, since its index is
// added to bound without a test. The index goes at the end, so callers run OrderFloors afterwards
// to restore the order of the list and of the siblings.
BoardItemView* BoardView::Bind(int index) {
  BoardItemView* view = nullptr;
  if (freeViews.empty()) {
    view = Resources::Instantiate(boardItemTemplate, content)->GetComponent<BoardItemView>();
  } else {
    view = freeViews.back();
    freeViews.pop_back();
  }
  GameObject& floor = view->Owner();
  floor.SetName(std::to_string(index));
  // Floors stack above the bottom filler: floor 2 stands at 360 + 2 * 420 = 1200.
  PlaceInContent(&floor, originFakeContentBottomSizeY + itemSize * static_cast<float>(index));
  floor.SetActive(true);
  view->Init(BoardManager::Instance()->BoardItems()[static_cast<size_t>(index)].get());
  // Highlight reaches only floors that have a view, so a floor bound while a planting is held
  // lights its free slots here.
  if (PlantManager::Instance() && PlantManager::Instance()->IsHighlighting() && view->UnLocked()) view->HighLight();
  floorViews[static_cast<size_t>(index)] = view;
  bound.push_back(index);
  return view;
}

// The floor must be bound: neither the view pointer nor the result of the search in bound is
// tested.
void BoardView::Release(int index) {
  BoardItemView* view = floorViews[static_cast<size_t>(index)];
  floorViews[static_cast<size_t>(index)] = nullptr;
  bound.erase(std::find(bound.begin(), bound.end(), index));
  view->Release();
  // The view object will serve another floor; if it stayed the focused one, MoverToTarget would
  // take that other floor for the one already in focus and not scroll.
  if (currentItemForcus == &view->Owner()) currentItemForcus = nullptr;
  view->Owner().SetActive(false);
  view->Owner().SetName("freeFloor");
  freeViews.push_back(view);
}

// Tells whether a floor must keep its view out of sight. During a drag that holds for every floor,
// since the dragged tree belongs to one of the views; otherwise for a floor that is unlocking,
// falling into place or growing a tree.
bool BoardView::Pinned(int index) const {
  if (PlantTreeMover* mover = PlantTreeMover::Instance(); mover && mover->Dragging()) return true;
  const BoardItemView* view = FloorView(index);
  if (view && view->Busy()) return true;
  return view && view->GetBoardItem() && HasGrowingTree(*view->GetBoardItem());
}

// Sets visibleFirst and visibleLast from where the viewport cuts the content. When nothing can be
// measured the range stays at 0 to -1, which makes Shows false for every floor.
void BoardView::FindVisibleFloors() {
  const int count = FloorCount();
  visibleFirst = 0;
  visibleLast = -1;
  if (count == 0 || !mScrollTransform || itemSize <= 0 || totalSize <= 0) return;
  const Rect viewport = mScrollTransform->Transform().WorldRect();
  const Rect board = content->Transform().WorldRect();
  if (board.height <= 0) return;
  // The content's known height over its height in the world gives the scale, so the result does
  // not depend on how large the canvas is drawn.
  const float unitsPerWorld = totalSize / board.height;
  auto floorAt = [&](float worldY) {
    const float local = (worldY - board.y) * unitsPerWorld - originFakeContentBottomSizeY;
    return std::clamp(static_cast<int>(std::floor(local / itemSize)), 0, count - 1);
  };
  // A viewport edge 1000 units above the board's bottom gives (1000 - 360) / 420 = 1.52, so floor
  // 1. An edge at 100 lies in the bottom filler, gives a negative number and is clamped to floor
  // 0.
  visibleFirst = floorAt(viewport.y);
  visibleLast = floorAt(viewport.y + viewport.height);
}

void BoardView::UpdateFloorViews() {
  if (!content) return;
  FindVisibleFloors();
  const int first = std::max(0, visibleFirst - FloorMargin);
  const int last = std::min(FloorCount() - 1, visibleLast + FloorMargin);
  // Most frames end here. A floor that was pinned outside the range is looked at again when the
  // range changes or floorsDirty is set, so code that ends a pin early should set the flag.
  if (first == boundFirst && last == boundLast && !floorsDirty) return;
  floorsDirty = false;
  boundFirst = first;
  boundLast = last;
  // Release erases from bound, so the loop runs backwards: the entries that move down have already
  // been looked at. Releasing before binding also lets the floors coming in reuse the views just
  // freed.
  for (size_t i = bound.size(); i-- > 0;) {
    const int index = bound[i];
    if ((index < first || index > last) && !Pinned(index)) Release(index);
  }
  for (int index = first; index <= last; ++index)
    if (!FloorView(index)) Bind(index);
  OrderFloors();
}

// Rebuilds the sibling order by moving objects to the end one after another: floor 0, bottom
// filler, the other floors upwards, roof, and last a falling floor. Call it after each Bind and
// whenever a dropping flag changes.
void BoardView::OrderFloors() {
  // Sorting also makes bound.front() the lowest floor with a view, which the test for floor 0
  // below relies on.
  std::sort(bound.begin(), bound.end());
  if (!bound.empty() && bound.front() == 0) floorViews[0]->Owner().SetAsLastSibling();
  if (fakeItemBottom) fakeItemBottom->SetAsLastSibling();
  for (int index : bound)
    if (index != 0 && !floorViews[static_cast<size_t>(index)]->dropping)
      floorViews[static_cast<size_t>(index)]->Owner().SetAsLastSibling();
  if (fakeItemTop) fakeItemTop->SetAsLastSibling();
  // A new floor falls into place over the roof.
  for (int index : bound)
    if (floorViews[static_cast<size_t>(index)]->dropping)
      floorViews[static_cast<size_t>(index)]->Owner().SetAsLastSibling();
}

// Gives null for a floor without a view or a slot number out of range, so Produced and AutoTapped
// skip trees that have no view.
PlantTreeView* BoardView::TreeViewOf(int floor, int slot) const {
  BoardItemView* view = FloorView(floor);
  if (!view || slot < 0 || slot >= static_cast<int>(view->itemSlotsView.size())) return nullptr;
  BoardItemSlotView* slotView = view->itemSlotsView[static_cast<size_t>(slot)];
  PlantTreeView* tree = slotView->plantTreeView;
  // Mid-drag a slot view may hold another slot's tree for a moment: show nothing then.
  return tree && tree->Slot() == slotView->slot ? tree : nullptr;
}

// Stricter than having a view: floors bound in the margin or kept by a pin do not count as shown.
bool BoardView::Shows(int floor) const { return floor >= visibleFirst && floor <= visibleLast && FloorView(floor); }

void BoardView::Produced(int floor, int slot, SpecialNumber produced) {
  if (PlantTreeView* tree = TreeViewOf(floor, slot)) tree->ShowProduction(produced);
}

void BoardView::AutoTapped(int floor, int slot, SpecialNumber oxygen) {
  if (PlantTreeView* tree = TreeViewOf(floor, slot)) tree->AutoTap(oxygen);
}

void BoardView::OnCoinChanged(double /*coin*/) {
  // Only a locked floor shows a price that the balance may make affordable.
  for (int index : bound)
    if (!floorViews[static_cast<size_t>(index)]->UnLocked()) floorViews[static_cast<size_t>(index)]->UpdateUI();
}

// A new level can turn "Unlock at level 5" into a price or a button. Floors without a view need no
// call, as Init reads the level when they are bound.
void BoardView::OnLevelChanged(int /*level*/) {
  for (int index : bound) floorViews[static_cast<size_t>(index)]->UpdateUI();
}

void BoardView::OnUpgradeTree(PlantTreeData data) {
  // The upgraded generation's trees react (a jump, the new picture); one off screen is brought
  // in only when the board is to scroll to it.
  const bool scrolls = !BoardHooks::Get().isTabHidden();
  // The loop runs over the board's data rather than the views, so that matching trees on floors
  // without a view are found too.
  const auto& floors = BoardManager::Instance()->BoardItems();
  for (int floor = 0; floor < static_cast<int>(floors.size()); ++floor)
    for (const BoardItemSlot& slot : floors[static_cast<size_t>(floor)]->Slots()) {
      if (slot.Looked()) continue;
      const PlantTree& tree = *slot.GetPlantTree();
      // Both the tree's key and its seed must match; the same key with another seed is not the
      // upgraded generation.
      if (tree.tree->idString != data.key || tree.seed != data.seed) continue;
      // A floor without a view is brought in only while the tab bar is open and the tree's level
      // is above 1; otherwise its picture is set when the floor is next bound.
      if (!FloorView(floor) && !(scrolls && tree.tree->CurrentLevel() > 1)) continue;
      ShowFloor(floor);
      if (PlantTreeView* view = TreeViewOf(floor, slot.Index())) view->OnUpgradeTree(data);
    }
}

// Counts from the board's data, so trees on floors without a view are included; free slots and
// growing trees are not.
int BoardView::GrownTreeCount() const {
  int grown = 0;
  for (const auto& floor : BoardManager::Instance()->BoardItems())
    for (const BoardItemSlot& slot : floor->Slots())
      if (!slot.Looked() && !slot.GetPlantTree()->Planting()) ++grown;
  return grown;
}

// The roof stands on the top floor: with ten floors its lower edge is at 360 + 10 * 420 = 4560.
void BoardView::PlaceRoof() {
  if (fakeItemTop)
    PlaceInContent(fakeItemTop, originFakeContentBottomSizeY + itemSize * static_cast<float>(FloorCount()));
}

// Makes room for the floor added after an unlock and lets it fall into place. When floor 4 was
// just opened, n is 5 and the view to refresh is that of floor 4. The roof keeps its old place
// during the fall and moves up when the floor has landed.
void BoardView::UnlockedNewItem(BoardItem* newItem) {
  const int n = newItem->Index();
  floorViews.resize(std::max(floorViews.size(), static_cast<size_t>(n) + 1), nullptr);
  totalSize += itemSize;
  ApplyContentHeight();
  // The rectangles grow at their top edge: keep the floors where they are on screen.
  mContent->Transform().SetAnchoredPosition(mContent->Transform().AnchoredPosition() + Vec2{0, itemSize});
  // The floor just opened drops its lock.
  BoardItemView* opened = FloorView(n - 1);
  if (opened) opened->UpdateUI();
  if (!opened || n - 1 > boundLast) {
    // Opened out of view (not by the player's tap): nothing to see fall.
    PlaceRoof();
    floorsDirty = true;
    return;
  }
  // The new floor falls from above onto the roof's place; the roof then moves on top of it.
  BoardItemView* view = ShowFloor(n);
  GameObject* floor = &view->Owner();
  // Bind has already put the floor where it belongs, so its position is read as the target before
  // it is lifted to the start of the fall.
  const Vec2 target = floor->Transform().AnchoredPosition();
  floor->Transform().SetAnchoredPosition({target.x, target.y + NewFloorDrop});
  // Set after ShowFloor, because Init clears the flag. It does two things: OrderFloors puts the
  // floor over the roof, and Busy pins the view so that scrolling cannot release it in mid-fall.
  view->dropping = true;
  OrderFloors();
  // The board or the floor view may be gone when the tween ends; the handles let each part of the
  // completion be skipped on its own.
  Handle<BoardItemView> viewHandle(view);
  Handle<BoardView> self(this);
  Tweens::MoveAnchored(floor, target, ScrollSeconds)->SetEase(Ease::OutCubic).OnComplete([viewHandle, self, target] {
    if (BoardItemView* v = viewHandle.Get()) {
      v->Owner().Transform().SetAnchoredPosition(target);
      v->dropping = false;
    }
    if (BoardView* board = self.Get()) {
      board->PlaceRoof();
      board->OrderFloors();
      // The fall pinned this view; now that it is over, the next update may release it if it has
      // left the range.
      board->floorsDirty = true;
    }
  });
  // While a planting is held, the new floor's slots light up too once it is unlocked.
}

// Also asks that the view is still the one bound to its floor, so a view that has been given back
// cannot unlock anything. Floor 0 is refused.
bool BoardView::CanUnlock(const BoardItemView* itemView) const {
  const BoardItem* item = itemView ? itemView->GetBoardItem() : nullptr;
  if (!item || item->Index() <= 0 || FloorView(item->Index()) != itemView) return false;
  return item->IsNextToUnlock() && item->CanUnlock();
}

// Locked floors are left dark. Floors without a view are lit by Bind if they come in while the
// planting is still held.
void BoardView::Highlight() {
  for (int index : bound)
    if (floorViews[static_cast<size_t>(index)]->UnLocked()) floorViews[static_cast<size_t>(index)]->HighLight();
}

void BoardView::Normal() {
  for (int index : bound)
    if (floorViews[static_cast<size_t>(index)]->UnLocked()) floorViews[static_cast<size_t>(index)]->Normal();
}

int BoardView::GetHighestSeed(const std::string& key) const { return BoardManager::Instance()->GetHighestSeed(key); }

// Finds the tree by identity among floors with a view; a tree on another floor gives null even
// though it is on the board.
PlantTreeView* BoardView::GetPlantTreeView(const PlantTree* plantTree) const {
  for (int index : bound)
    for (BoardItemSlotView* slotView : floorViews[static_cast<size_t>(index)]->itemSlotsView)
      if (slotView->slot && slotView->slot->GetPlantTree().get() == plantTree) return slotView->plantTreeView;
  return nullptr;
}

// Searches the data from the lowest floor up and returns the slot's object, not the tree's,
// binding a view if the floor has none. Null when no tree qualifies.
GameObject* BoardView::FirstPlantTree() {
  const auto& floors = BoardManager::Instance()->BoardItems();
  for (int floor = 0; floor < static_cast<int>(floors.size()); ++floor)
    for (const BoardItemSlot& slot : floors[static_cast<size_t>(floor)]->Slots())
      if (!slot.Looked() && !slot.GetPlantTree()->tree->Plantting())
        return &ShowFloor(floor)->itemSlotsView[static_cast<size_t>(slot.Index())]->Owner();
  return nullptr;
}

GameObject* BoardView::TopTutorialPos() {
  BoardItemView* floor = ShowFloor(1);
  return floor ? floor->TopTutorialPos() : nullptr;
}

GameObject* BoardView::BottomTutorialPos() {
  BoardItemView* floor = ShowFloor(0);
  return floor ? floor->BottomTutorialPos() : nullptr;
}

void BoardView::MoveToFloorUnlockItem() {
  // The lowest open floor with a free slot, wherever it is on the board.
  const auto& floors = BoardManager::Instance()->BoardItems();
  for (int floor = 0; floor < static_cast<int>(floors.size()); ++floor) {
    if (!floors[static_cast<size_t>(floor)]->UnLocked()) continue;
    for (const BoardItemSlot& slot : floors[static_cast<size_t>(floor)]->Slots())
      if (slot.Looked()) {
        // Looked() means free here, so the first match ends the search; with no free slot on an
        // open floor the board does not move.
        CenterOnItem(&ShowFloor(floor)->Owner());
        return;
      }
  }
}

void BoardView::CenterOnItem(GameObject* target) {
  if (!mScrollRect || !target) return;
  const Vec2 position = ScrollRectExtension::CenterPosition(mScrollRect, target, CentreLift);
  Tweens::ScrollTo(mScrollRect, position, ScrollSeconds)->SetEase(Ease::OutCubic);
}

// isAddendTotalSize marks that a focus is held. The first call always scrolls; later ones scroll
// only when the target changes, so tapping the focused floor again does not restart the movement.
// ResetWhenEndMoveTree ends the focus.
void BoardView::MoverToTarget(BoardItemView* itemView, bool isBugTutorial) {
  if (!itemView) return;
  GameObject* target = &itemView->Owner();
  if (!isAddendTotalSize) isAddendTotalSize = true;
  else if (currentItemForcus == target) return;
  currentItemForcus = target;
  SnapTo(target, isBugTutorial);
}

void BoardView::ResetWhenEndMoveTree() {
  if (!isAddendTotalSize) return;
  isAddendTotalSize = false;
  currentItemForcus = nullptr;
  // The room below the lowest floor goes; the scroll view's spring brings the board back down.
  SetBottomRoom(0);
}

// Both rectangles hang from their top edge, so bottomRoom adds space below the floors without
// moving them. The floors' container leaves it out, which keeps the scale in FindVisibleFloors
// equal to totalSize over its height.
void BoardView::ApplyContentHeight() {
  content->Transform().SetSizeDelta({content->Transform().SizeDelta().x, totalSize});
  mContent->Transform().SetSizeDelta({mContent->Transform().SizeDelta().x, totalSize + bottomRoom});
}

void BoardView::SetBottomRoom(float room) {
  if (room == bottomRoom || !mContent) return;
  bottomRoom = room;
  ApplyContentHeight();
}

// Scrolls so that the target's centre reaches the hook's point, or the middle of the view when the
// hook is unset. It works out the upward move, adds room at the bottom if the move needs it, and
// turns the rest into a normalized scroll position.
void BoardView::SnapTo(GameObject* target, bool isBugTutorial) {
  if (!mScrollRect || !target || !content) return;
  const float unit = WorldCamera::CanvasUnitsPerWorldUnit;
  // The floor's reference point: its centre.
  const Vec2 p = GetWidgetWorldPoint(target);
  Vec2 a;
  if (isBugTutorial && BoardHooks::Get().bugTutorialPos) a = BoardHooks::Get().bugTutorialPos();
  else if (!isBugTutorial && BoardHooks::Get().containerPos) a = BoardHooks::Get().containerPos();
  else {
    // No tab bar: the floor comes to rest in the middle of the visible area.
    const Vec2 centre = GetWidgetWorldPoint(maskTransform ? maskTransform : mScrollTransform);
    // The unit taken off here cancels the one added to moveY below, so the move becomes centre.y -
    // p.y.
    a = {centre.x, centre.y - unit};
  }
  const float moveY = a.y - p.y + unit;
  // A low floor can only rise above the open panel with room below the lowest floor: the
  // content's bottom edge may then come up to where the move takes it.
  const float viewBottom = mScrollTransform->Transform().WorldRect().y;
  const float contentBottom = mContent->Transform().WorldRect().y;
  // How far the content's bottom edge would end above the view's bottom edge. With both edges
  // level and a move of 300 up, 300 more room is needed; zero or less means that the content still
  // covers the view.
  const float needed = contentBottom + moveY - viewBottom;
  if (needed > 0) SetBottomRoom(bottomRoom + needed);
  // The board scrolls vertically only; the move is turned into a normalized position so that
  // it stays within the board's ends.
  const float room = mContent->Transform().Size().y - mScrollTransform->Transform().Size().y;
  // Measured after SetBottomRoom, which changes the content's height. Content no taller than the
  // view cannot scroll, and the division below needs a room above zero.
  if (room <= 0) return;
  // Position 0 is the bottom of the board, so moving the content up lowers the value: from 0.5,
  // with a room of 2000, a move of 300 gives 0.5 - 0.15 = 0.35.
  const float position = std::clamp(mScrollRect->VerticalNormalizedPosition() - moveY / room, 0.0f, 1.0f);
  // Movement left over from a drag would otherwise pull against the tween.
  mScrollRect->StopMovement();
  Tweens::ScrollVerticalTo(mScrollRect, position, ScrollSeconds)->SetEase(Ease::OutCubic);
}

Vec2 BoardView::GetWidgetWorldPoint(GameObject* target) { return ScrollRectExtension::GetWidgetWorldPoint(target); }

Vec2 BoardView::GetWorldPointInWidget(GameObject* target, Vec2 worldPoint) {
  return ScrollRectExtension::GetWorldPointInWidget(target, worldPoint);
}

void BoardView::DisableScrollRect() {
  if (mScrollRect && mScrollRect->Enabled()) mScrollRect->SetEnabled(false);
}

void BoardView::EnableScrollRect() {
  if (mScrollRect && !mScrollRect->Enabled()) mScrollRect->SetEnabled(true);
}

bool BoardView::AutoTapRunning() const {
  GameSession* session = GameSession::Current();
  return session && session->Productions().AutoTapping();
}

// Uses the same clock as the CreditBoard call in Update, so that start time and credited time can
// be compared.
void BoardView::StartAutoTapOptimize() {
  if (GameSession* session = GameSession::Current()) session->Productions().StartAutoTap(Time::TotalTime());
}

// Stops the session's auto-tap first, so no new taps come in, and then the tree views that are
// bound. OnDestroy stops the session's part alone.
void BoardView::StopAutoTapOptimize() {
  if (GameSession* session = GameSession::Current()) session->Productions().StopAutoTap();
  for (int index : bound)
    for (BoardItemSlotView* slotView : floorViews[static_cast<size_t>(index)]->itemSlotsView)
      if (slotView->plantTreeView) slotView->plantTreeView->StopAutoTap();
}

void BoardView::ApplyDataWhenPause() {
  // The dragged tree lands (unsold) so that the board is whole before it is saved.
  if (draggingPlantTreeView) draggingPlantTreeView->ApplyDataWhenPause();
  draggingPlantTreeView = nullptr;
}

// Position 0 is the bottom of the board, where floor 0 stands.
void BoardView::MoveToFloorItemForTutorial() {
  if (mScrollRect) Tweens::ScrollVerticalTo(mScrollRect, 0, ScrollSeconds);
}

// Looks at floor 0 alone, for a grown tree that has a bug; the first one found is enough, as the
// whole floor is brought into focus.
void BoardView::CheckAndMoveToCenterItem() {
  const auto& floors = BoardManager::Instance()->BoardItems();
  if (floors.empty()) return;
  for (const BoardItemSlot& slot : floors.front()->Slots()) {
    if (slot.Looked()) continue;
    const PlantTree& plantTree = *slot.GetPlantTree();
    if (!plantTree.Planting() && plantTree.bug) {
      ScrollToIndexTwoItem();
      return;
    }
  }
}

// Brings floor 0 to the bug tutorial's point. Scrolling by hand stays off afterwards until
// EnableScrollRect is called.
void BoardView::ScrollToIndexTwoItem() {
  DisableScrollRect();
  if (BoardItemView* floor = ShowFloor(0)) MoverToTarget(floor, true);
}

// Matches by kind of tree and seed, not by slot, so the first bound slot with an equal tree is
// taken. The slot's object comes from that match, while the tree view stored is the one passed in.
void BoardView::SetSlotWithBugForTutorial(const BoardItemSlot* slot, PlantTreeView* view) {
  const PlantTree* wanted = slot ? slot->GetPlantTree().get() : nullptr;
  for (int index : bound)
    for (BoardItemSlotView* slotView : floorViews[static_cast<size_t>(index)]->itemSlotsView) {
      if (!wanted || !wanted->tree || !slotView->slot || slotView->slot->Looked()) continue;
      const PlantTree& here = *slotView->slot->GetPlantTree();
      if (here.tree == wanted->tree && here.seed == wanted->seed) {
        plantTreeWithBugForTutorial = &slotView->Owner();
        plantTreeViewWithBugForTutorial = view;
        return;
      }
    }
  Log::Info("Set Slot nullllll");
}

// Both callbacks capture this, so they must be unregistered before the board goes; OnDestroy does
// that. The command returns a usage text for anything but a single on or off, and an empty string
// when it is accepted.
void BoardView::RegisterAutomation() {
  ScriptCommands::Register("dev instant-growth", [this](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return "usage: dev instant-growth on|off";
    instantGrowth = args[0] == "on";
    return "";
  });
  StateDump::Register("boardView", [this] {
    nlohmann::json section;
    section["floors"] = FloorCount();
    section["floorViews"] = FloorViewCount();
    section["visibleFloors"] = nlohmann::json::array({visibleFirst, visibleLast});
    section["scroll"] = mScrollRect ? mScrollRect->VerticalNormalizedPosition() : 0.0f;
    section["autoTap"] = AutoTapRunning();
    section["autoTapTrees"] = GrownTreeCount();
    section["highlighting"] = PlantManager::Instance() && PlantManager::Instance()->IsHighlighting();
    return section;
  });
}

void BoardView::UnregisterAutomation() {
  ScriptCommands::Unregister("dev instant-growth");
  StateDump::Unregister("boardView");
}
