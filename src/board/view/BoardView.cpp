#include "board/view/BoardView.h"

#include <algorithm>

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
#include "board/view/PlantTreeView.h"
#include "board/view/PlantWaitting.h"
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
#include "session/GameSession.h"
#include "ui/ScrollRectExtension.h"
#include "ui/ThemedImage.h"

namespace {
constexpr float ScrollSeconds = 0.5f;
constexpr float CentreLift = 275;
constexpr float NewFloorDrop = 1000;
constexpr float AutoTapInterval = 0.1f;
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

void RegisterBoardTemplates() {
  if (!Resources::HasTemplate(BoardView::boardItemTemplate))
    Resources::RegisterTemplate(BoardView::boardItemTemplate,
                                [](GameObject* parent) { return &BoardItemView::Build(parent)->Owner(); });
  if (!Resources::HasTemplate(BoardView::fakeboardItemBottomTemplate))
    Resources::RegisterTemplate(BoardView::fakeboardItemBottomTemplate, &BuildFillerBottom);
  if (!Resources::HasTemplate(BoardView::fakeboardItemTopTemplate))
    Resources::RegisterTemplate(BoardView::fakeboardItemTopTemplate, &BuildFillerTop);
}

void PlaceInContent(GameObject* object, float y) {
  RectTransform& t = object->Transform();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0, 0});
  t.SetAnchoredPosition({0, y});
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

void BoardView::Start() {
  // Create's fields are set after Awake; take them again.
  if (mScrollRect) mContent = mScrollRect->Content();
  if (PlantManager* planting = PlantManager::Instance()) {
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
  RegisterAutomation();
}

void BoardView::OnDestroy() {
  StopAutoTapOptimize();
  if (BoardManager::HasInstance()) {
    BoardManager::Instance()->SetNewFloorHandler(nullptr);
    BoardManager::Instance()->SetDragSettleHandler(nullptr);
  }
  UnregisterAutomation();
  UnbindInstance(this);
}

void BoardView::BuildBoard() {
  GameObject* probe = Resources::Instantiate(boardItemTemplate, content);
  itemSize = probe->Transform().Size().y;
  GameObject::DestroyImmediate(probe);
  boardViewItems.clear();
  totalSize = 0;

  fakeItemBottom = Resources::Instantiate(fakeboardItemBottomTemplate, content);
  PlaceInContent(fakeItemBottom, 0);
  totalSize = fakeItemBottom->Transform().Size().y;

  BoardManager* board = BoardManager::Instance();
  for (int i = 0; i < board->CurrentBoardCount(); ++i) {
    GameObject* floor = Resources::Instantiate(boardItemTemplate, content);
    PlaceInContent(floor, totalSize + itemSize * static_cast<float>(i));
    floor->SetName(std::to_string(i));
    auto* view = floor->GetComponent<BoardItemView>();
    view->Init(board->GetBoardItem(std::to_string(i)));
    boardViewItems.push_back(view);
    if (i == 0) fakeItemBottom->SetAsLastSibling();
  }

  fakeItemTop = Resources::Instantiate(fakeboardItemTopTemplate, content);
  PlaceInContent(fakeItemTop, totalSize + itemSize * static_cast<float>(boardViewItems.size()));
  originFakeContentTopSizeY = fakeItemTop->Transform().Size().y;
  originFakeContentBottomSizeY = fakeItemBottom->Transform().Size().y;
  totalSize =
      originFakeContentBottomSizeY + originFakeContentTopSizeY + itemSize * static_cast<float>(boardViewItems.size());
  ApplyContentHeight();

  listPlantTreeViews.clear();
  for (BoardItemView* floor : boardViewItems)
    for (BoardItemSlotView* slotView : floor->itemSlotsView)
      if (slotView->slot && !slotView->slot->Looked() && slotView->plantTreeView &&
          !slotView->slot->GetPlantTree()->Planting())
        listPlantTreeViews.push_back(slotView->plantTreeView);
}

void BoardView::UnlockedNewItem(BoardItem* newItem) {
  const Vec2 target = fakeItemTop->Transform().AnchoredPosition();
  const size_t n = boardViewItems.size();
  GameObject* floor = Resources::Instantiate(boardItemTemplate, content);
  floor->SetName(std::to_string(n));
  PlaceInContent(floor, target.y + NewFloorDrop);
  floor->Transform().SetAnchoredPosition({target.x, target.y + NewFloorDrop});
  const Vec2 topFinal{target.x, totalSize};
  Handle<GameObject> floorHandle(floor);
  Handle<GameObject> topHandle(fakeItemTop);
  Tweens::MoveAnchored(floor, target, ScrollSeconds)
      ->SetEase(Ease::OutCubic)
      .OnComplete([floorHandle, topHandle, target, topFinal] {
        if (GameObject* f = floorHandle.Get()) f->Transform().SetAnchoredPosition(target);
        if (GameObject* top = topHandle.Get()) {
          top->Transform().SetAnchoredPosition(topFinal);
          top->SetAsLastSibling();
        }
      });
  auto* view = floor->GetComponent<BoardItemView>();
  view->Init(newItem);
  boardViewItems.push_back(view);
  totalSize += itemSize;
  ApplyContentHeight();
  // The rectangles grow at their top edge: keep the floors where they are on screen.
  mContent->Transform().SetAnchoredPosition(mContent->Transform().AnchoredPosition() + Vec2{0, itemSize});
  // While a planting is held, the new floor's slots light up too once it is unlocked.
}

bool BoardView::CanUnlock(const BoardItemView* itemView) const {
  auto found = std::find(boardViewItems.begin(), boardViewItems.end(), itemView);
  if (found == boardViewItems.end() || found == boardViewItems.begin()) return false;
  return (*(found - 1))->UnLocked() && itemView->GetBoardItem() && itemView->GetBoardItem()->CanUnlock();
}

void BoardView::Highlight() {
  for (BoardItemView* floor : boardViewItems) {
    if (!floor->UnLocked()) break;
    floor->HighLight();
  }
}

void BoardView::Normal() {
  for (BoardItemView* floor : boardViewItems) {
    if (!floor->UnLocked()) break;
    floor->Normal();
  }
}

int BoardView::GetHighestSeed(const std::string& key) const {
  int highest = 0;
  for (BoardItemView* floor : boardViewItems)
    for (BoardItemSlotView* slotView : floor->itemSlotsView) {
      if (!slotView->slot || slotView->slot->Looked()) continue;
      const PlantTree& plantTree = *slotView->slot->GetPlantTree();
      if (plantTree.tree->idString == key) highest = std::max(highest, plantTree.seed);
    }
  return highest;
}

PlantTreeView* BoardView::GetPlantTreeView(const PlantTree* plantTree) const {
  for (BoardItemView* floor : boardViewItems)
    for (BoardItemSlotView* slotView : floor->itemSlotsView)
      if (slotView->slot && slotView->slot->GetPlantTree().get() == plantTree) return slotView->plantTreeView;
  return nullptr;
}

GameObject* BoardView::FirstPlantTree() const {
  for (BoardItemView* floor : boardViewItems)
    for (BoardItemSlotView* slotView : floor->itemSlotsView)
      if (slotView->slot && !slotView->slot->Looked() && !slotView->slot->GetPlantTree()->tree->Plantting())
        return &slotView->Owner();
  return nullptr;
}

GameObject* BoardView::TopTutorialPos() const {
  return boardViewItems.size() > 1 ? boardViewItems[1]->TopTutorialPos() : nullptr;
}

GameObject* BoardView::BottomTutorialPos() const {
  return boardViewItems.empty() ? nullptr : boardViewItems[0]->BottomTutorialPos();
}

void BoardView::MoveToFloorUnlockItem() {
  std::vector<BoardItemView*> floors = boardViewItems;
  std::sort(floors.begin(), floors.end(),
            [](BoardItemView* a, BoardItemView* b) { return a->GetBoardItem()->Index() < b->GetBoardItem()->Index(); });
  for (BoardItemView* floor : floors) {
    if (!floor->UnLocked()) continue;
    for (BoardItemSlotView* slotView : floor->itemSlotsView)
      if (slotView->IsLock()) {
        CenterOnItem(&floor->Owner());
        return;
      }
  }
}

void BoardView::CenterOnItem(GameObject* target) {
  if (!mScrollRect || !target) return;
  const Vec2 position = ScrollRectExtension::CenterPosition(mScrollRect, target, CentreLift);
  Tweens::ScrollTo(mScrollRect, position, ScrollSeconds)->SetEase(Ease::OutCubic);
}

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

void BoardView::ApplyContentHeight() {
  content->Transform().SetSizeDelta({content->Transform().SizeDelta().x, totalSize});
  mContent->Transform().SetSizeDelta({mContent->Transform().SizeDelta().x, totalSize + bottomRoom});
}

void BoardView::SetBottomRoom(float room) {
  if (room == bottomRoom || !mContent) return;
  bottomRoom = room;
  ApplyContentHeight();
}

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
    a = {centre.x, centre.y - unit};
  }
  const float moveY = a.y - p.y + unit;
  // A low floor can only rise above the open panel with room below the lowest floor: the
  // content's bottom edge may then come up to where the move takes it.
  const float viewBottom = mScrollTransform->Transform().WorldRect().y;
  const float contentBottom = mContent->Transform().WorldRect().y;
  const float needed = contentBottom + moveY - viewBottom;
  if (needed > 0) SetBottomRoom(bottomRoom + needed);
  // The board scrolls vertically only; the move is turned into a normalized position so that
  // it stays within the board's ends.
  const float room = mContent->Transform().Size().y - mScrollTransform->Transform().Size().y;
  if (room <= 0) return;
  const float position = std::clamp(mScrollRect->VerticalNormalizedPosition() - moveY / room, 0.0f, 1.0f);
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

void BoardView::AddAutoTapView(PlantTreeView* view) {
  if (std::find(listPlantTreeViews.begin(), listPlantTreeViews.end(), view) == listPlantTreeViews.end())
    listPlantTreeViews.push_back(view);
}

void BoardView::RemoveAutoTapView(PlantTreeView* view) {
  listPlantTreeViews.erase(std::remove(listPlantTreeViews.begin(), listPlantTreeViews.end(), view),
                           listPlantTreeViews.end());
}

void BoardView::StartAutoTapOptimize() {
  if (coAutotapOptimize.IsRunning()) coAutotapOptimize.Stop();
  coAutotapOptimize = StartRoutine(AutoTapOptimize());
}

void BoardView::StopAutoTapOptimize() {
  if (coAutotapOptimize.IsRunning()) coAutotapOptimize.Stop();
  coAutotapOptimize = RoutineHandle();
  for (PlantTreeView* view : std::vector<PlantTreeView*>(listPlantTreeViews)) view->StopAutoTap();
}

Routine BoardView::AutoTapOptimize() {
  // Deadlines on the game clock keep ten ticks a second however the frames fall.
  double next = Time::TotalTime();
  while (true) {
    // The tick's trees first: showing a tap may change the list (a planting completed).
    tickViews.clear();
    tickTrees.clear();
    for (PlantTreeView* view : listPlantTreeViews) {
      PlantTree* plantTree = view->GetPlantTreeOfSlot();
      if (!plantTree || !plantTree->tree) continue;
      tickViews.push_back(view);
      tickTrees.push_back(plantTree);
    }
    if (GameSession* session = GameSession::Current()) session->Productions().CreditAutoTapTick(tickTrees, tickOxygen);
    for (size_t i = 0; i < tickViews.size() && i < tickOxygen.size(); ++i) tickViews[i]->AutoTap(tickOxygen[i]);
    next += AutoTapInterval;
    co_await WaitUntil([next] { return Time::TotalTime() >= next - 1e-6; });
  }
}

void BoardView::ApplyNewOptimizeUIGroupItem() {
  for (BoardItemView* floor : boardViewItems) floor->ApplyNewOptimizeUIGroupItem();
}

void BoardView::ApplyDataWhenPause() {
  // The dragged tree lands (unsold) so that the board is whole before it is saved.
  if (draggingPlantTreeView) draggingPlantTreeView->ApplyDataWhenPause();
  draggingPlantTreeView = nullptr;
}

void BoardView::MoveToFloorItemForTutorial() {
  if (mScrollRect) Tweens::ScrollVerticalTo(mScrollRect, 0, ScrollSeconds);
}

void BoardView::CheckAndMoveToCenterItem() {
  if (boardViewItems.empty()) return;
  for (BoardItemSlotView* slotView : boardViewItems[0]->itemSlotsView) {
    if (!slotView->slot || slotView->slot->Looked()) continue;
    const PlantTree& plantTree = *slotView->slot->GetPlantTree();
    if (!plantTree.Planting() && plantTree.bug) {
      ScrollToIndexTwoItem();
      return;
    }
  }
}

void BoardView::ScrollToIndexTwoItem() {
  DisableScrollRect();
  if (!boardViewItems.empty()) MoverToTarget(boardViewItems[0], true);
}

void BoardView::SetSlotWithBugForTutorial(const BoardItemSlot* slot, PlantTreeView* view) {
  const PlantTree* wanted = slot ? slot->GetPlantTree().get() : nullptr;
  for (BoardItemView* floor : boardViewItems)
    for (BoardItemSlotView* slotView : floor->itemSlotsView) {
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

void BoardView::RegisterAutomation() {
  ScriptCommands::Register("dev instant-growth", [this](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return "usage: dev instant-growth on|off";
    instantGrowth = args[0] == "on";
    return "";
  });
  StateDump::Register("boardView", [this] {
    nlohmann::json section;
    section["floors"] = boardViewItems.size();
    section["scroll"] = mScrollRect ? mScrollRect->VerticalNormalizedPosition() : 0.0f;
    section["autoTap"] = AutoTapRunning();
    section["autoTapTrees"] = listPlantTreeViews.size();
    section["highlighting"] = PlantManager::Instance() && PlantManager::Instance()->IsHighlighting();
    return section;
  });
}

void BoardView::UnregisterAutomation() {
  ScriptCommands::Unregister("dev instant-growth");
  StateDump::Unregister("boardView");
}
