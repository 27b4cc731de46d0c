/*
 * Shows one floor: four slot views under a lock overlay that carries a text plate and an unlock
 * button. Init ties the view to a floor's data and clears what the last floor left, then UpdateUI
 * derives overlay, text and button from the floor's state, and is called again when that state may
 * have changed. An accepted unlock press clears isClick, slides the plate away and unlocks the
 * floor's data after the slide. Meanwhile the view reports Busy, which keeps the board from
 * handing it to another floor.
 */
#include "board/view/BoardItemView.h"

#include "board/BoardItem.h"
#include "board/PlantManager.h"
#include "board/view/BoardHooks.h"
#include "board/view/BoardItemSlotView.h"
#include "board/view/BoardView.h"
#include "board/view/PlantTreeView.h"
#include "core/EventName.h"
#include "core/StringExtension.h"
#include "core/TaskUtil.h"
#include "economy/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/SoundManager.h"
#include "session/GameEvents.h"
#include "ui/Palette.h"
#include "ui/UiBuild.h"

namespace {
constexpr float UnlockSlideX = 1300;
constexpr float UnlockSeconds = 0.5f;

GameObject* MakeImage(GameObject* parent, const char* name, const char* sprite, Vec2 anchor, Vec2 pivot, Vec2 position,
                      Vec2 size, bool raycast = false) {
  GameObject* object = UiBuild::Place(name, parent, anchor, pivot, position, size);
  UiBuild::Art(object, sprite)->SetRaycastTarget(raycast);
  return object;
}
}  // namespace

BoardItemView* BoardItemView::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("BoardItem", parent);
  root->Transform().Place({0, 0}, {0, 0}, {0, 0}, {Width, Height});
  MakeImage(root, "floor", "board/floor", {0, 0}, {0, 0}, {0, 0}, {Width, Height});
  auto* view = root->AddComponent<BoardItemView>();
  // The slot views are created before the lock overlay, so the overlay lies over them and receives
  // the touches.
  for (int i = 0; i < 4; ++i) view->itemSlotsView.push_back(BoardItemSlotView::Build(root, i));
  view->topTutorialPos = GameObject::Create("topTutorialPos", root);
  view->topTutorialPos->Transform().Place({0.5f, 1}, {0.5f, 0.5f}, {0, -60}, {10, 10});
  view->bottomTutorialPos = GameObject::Create("bottomTutorialPos", root);
  view->bottomTutorialPos->Transform().Place({0.5f, 0}, {0.5f, 0.5f}, {0, 60}, {10, 10});

  // The lock overlay swallows touches so locked slots cannot be reached.
  GameObject* locked =
      MakeImage(root, "lockedObject", "board/lock_overlay", {0, 0}, {0, 0}, {0, 0}, {Width, Height}, true);
  GameObject* plate =
      MakeImage(locked, "lockDescriptionObject", "board/lock_plate", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {640, 220});
  GameObject* lockIcon = MakeImage(plate, "lockIcon", "icons/lock", {0, 0.5f}, {0.5f, 0.5f}, {92, -6}, {96, 96});
  (void)lockIcon;
  GameObject* text = GameObject::Create("requireLevelText", plate);
  // One line beside the lock: only the plate's lower part may be in view under the floor above.
  text->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {60, -6}, {476, 130});
  auto* label = text->AddComponent<Label>();
  label->SetFontSize(46);
  label->SetWrap(false);
  label->SetShrinkToFit(true);
  label->SetColor(Palette::LockedFloorPlateText);
  label->SetRaycastTarget(false);
  GameObject* button =
      MakeImage(locked, "unlockedButton", "ui/button_green", {0.5f, 0}, {0.5f, 0}, {0, 20}, {420, 130}, true);
  auto* pressable = button->AddComponent<Button>();
  GameObject* caption = GameObject::Create("caption", button);
  caption->Transform().Stretch();
  auto* captionLabel = caption->AddComponent<Label>();
  captionLabel->SetFontSize(52);
  captionLabel->SetText("Unlock");
  captionLabel->SetShrinkToFit(true);
  captionLabel->SetRaycastTarget(false);
  Handle<BoardItemView> self(view);
  pressable->AddListener([self] {
    if (BoardItemView* v = self.Get()) v->OnUnlockedButtonClick();
  });
  button->SetActive(false);

  view->lockedObject = locked;
  view->lockDescriptionObject = plate;
  // Remembered because the unlock slide moves the plate, and Init has to put it back when the view
  // gets another floor.
  view->lockPlateRest = plate->Transform().LocalPosition();
  view->unlockedButton = pressable;
  view->requireLevelText = label;
  return view;
}

// True while a new floor falls, and from an accepted unlock press until the floor's data says
// unlocked. isClick stays false after the unlock, so it is the data's state that ends the second
// case.
bool BoardItemView::Busy() const { return dropping || (!isClick && boardItem && !boardItem->UnLocked()); }

bool BoardItemView::UnLocked() const { return boardItem && boardItem->UnLocked(); }

void BoardItemView::Init(BoardItem* item) {
  boardItem = item;
  if (!boardItem) {
    Log::Error("BoardItem null");
    return;
  }
  // The slot views keep pointers into the floor's own slot list, so that list must stay in place
  // until Release. Slot views beyond the end of the list get null.
  for (size_t i = 0; i < itemSlotsView.size(); ++i)
    itemSlotsView[i]->Init(i < boardItem->Slots().size() ? &boardItem->Slots()[i] : nullptr);
  // A view that showed another floor starts from the plate and the lock of a fresh one.
  isClick = true;
  dropping = false;
  // With the cached text empty, UpdateUI writes the label afresh for the new floor.
  currentCostText.clear();
  if (lockDescriptionObject) {
    // A slide that is still running would go on moving the plate after it is put back.
    Tweens::KillTarget(lockDescriptionObject);
    lockDescriptionObject->Transform().SetLocalPosition(lockPlateRest);
    lockDescriptionObject->SetActive(true);
  }
  UpdateUI();
}

// Stops a fall in progress, empties the slot views and drops the floor. With boardItem null,
// UpdateUI returns at once and UnLocked is false until the next Init.
void BoardItemView::Release() {
  Tweens::KillTarget(&Owner());
  for (BoardItemSlotView* slotView : itemSlotsView) slotView->Release();
  boardItem = nullptr;
}

void BoardItemView::UpdateUI() {
  if (!boardItem) return;
  if (boardItem->UnLocked()) {
    if (lockedObject) lockedObject->SetActive(false);
    if (requireLevelText) requireLevelText->Owner().SetActive(false);
    if (unlockedButton) unlockedButton->Owner().SetActive(false);
    return;
  }
  const std::string priceText = "Unlock floor " + StringExtension::ToCurrency(boardItem->UnlockedCost());
  std::string text;
  // Floors open in order: only the next one offers its button.
  if (boardItem->CanUnlock() && boardItem->IsNextToUnlock()) {
    // While the unlock animation runs the button stays away.
    if (unlockedButton) unlockedButton->Owner().SetActive(isClick);
    text = priceText;
  } else {
    if (unlockedButton) unlockedButton->Owner().SetActive(false);
    const int levelIndex = LevelManager::Instance()->CurrentLevel().Index();
    // The level is tested first: at level 3, a floor that needs level 5 reads "Unlock at level 5"
    // even if the floor below is still locked. Once the level is reached, a locked floor below is
    // named next, and the price comes last.
    if (levelIndex < boardItem->LevelUnlocked()) text = "Unlock at level " + std::to_string(boardItem->LevelUnlocked());
    else if (!boardItem->IsNextToUnlock()) text = FloorBelowFirstText;
    else text = priceText;
  }
  if (requireLevelText) {
    // Balance changes call this often, so the label is written only when its text differs.
    if (text != currentCostText) {
      requireLevelText->SetText(text);
      currentCostText = text;
    }
    if (!requireLevelText->Owner().ActiveSelf()) requireLevelText->Owner().SetActive(true);
  }
  // isClick keeps the overlay from being switched on again once an unlock press has been accepted,
  // for instance by a balance change that comes before the data says unlocked.
  if (lockedObject && isClick && !lockedObject->ActiveSelf()) lockedObject->SetActive(true);
}

// Checks the floor through the board, refuses in move mode and during a running unlock, then
// starts the slide. The data changes only in the scheduled step, so until then the floor still
// counts as locked.
void BoardItemView::OnUnlockedButtonClick() {
  BoardView* board = BoardView::Instance();
  if (!board || !board->CanUnlock(this) || BoardHooks::Get().isMoveMode() || !isClick) return;
  isClick = false;
  if (lockDescriptionObject)
    Tweens::MoveLocalX(lockDescriptionObject, UnlockSlideX, UnlockSeconds)->SetEase(Ease::InBack);
  if (unlockedButton) unlockedButton->Owner().SetActive(false);
  // Half a second passes before the scheduled step, and the view may be destroyed by then; the
  // handle gives null in that case.
  Handle<BoardItemView> self(this);
  TaskUtil::Schedule(
      this,
      [self] {
        BoardItemView* view = self.Get();
        if (!view) return;
        if (view->lockDescriptionObject) view->lockDescriptionObject->SetActive(false);
        if (view->lockedObject) view->lockedObject->SetActive(false);
        if (view->boardItem) view->boardItem->UnlockedItem();
      },
      UnlockSeconds);
  if (PlantManager::Instance() && PlantManager::Instance()->IsHighlighting()) PlantManager::Instance()->Normal();
  if (SoundManager::instance) SoundManager::instance->PlayUnlockBoard();
}

// Lights the free slots; a slot with a tree is passed over, as it cannot take a planting.
void BoardItemView::HighLight() {
  for (BoardItemSlotView* slotView : itemSlotsView)
    if (slotView->IsLock()) slotView->HighLight();
}

void BoardItemView::Normal() {
  for (BoardItemSlotView* slotView : itemSlotsView)
    if (slotView->IsLock()) slotView->Normal();
}

void BoardItemView::PlaySoundButtonClick() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
}
