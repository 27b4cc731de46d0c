/*
 * Shows one slot of a floor: a tree view for what stands there, and a button with a pulsing marker
 * that accepts a planting while the slot is free. The view outlives its slot: Init points it at
 * slot data, Release lets go, and a later Init may bring another slot. HighLight and Normal switch
 * the button, and a click moves the planting held by PlantManager into the slot.
 */
#include "board/view/BoardItemSlotView.h"

#include "board/BoardItemSlot.h"
#include "board/PlantManager.h"
#include "board/PlantTree.h"
#include "board/view/BoardHooks.h"
#include "board/view/PlantTreeView.h"
#include "core/EventName.h"
#include "core/SectionSettings.h"
#include "economy/Tree.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/SoundManager.h"
#include "session/GameEvents.h"

BoardItemSlotView* BoardItemSlotView::Build(GameObject* parent, int index) {
  GameObject* root = GameObject::Create("slot" + std::to_string(index), parent);
  const float width = 1080.0f / 4;
  // Four slots share the width of 1080: each is 270 wide, so their centres sit at 135, 405, 675
  // and 945.
  root->Transform().Place({0, 0}, {0.5f, 0}, {width * (index + 0.5f), 0}, {width, 420});
  auto* view = root->AddComponent<BoardItemSlotView>();

  // The plant button covers the slot's bed; the marker sits on the soil line.
  GameObject* button = GameObject::Create("plantButton", root);
  button->Transform().Place({0.5f, 0}, {0.5f, 0}, {0, 8}, {240, 300});
  auto* hit = button->AddComponent<Image>();
  hit->SetColor(Color::Clear());
  auto* pressable = button->AddComponent<Button>();
  GameObject* marker = GameObject::Create("plantHereImage", button);
  marker->Transform().Place({0.5f, 0}, {0.5f, 0}, {0, 6}, {220, 130});
  auto* markerImage = marker->AddComponent<Image>();
  markerImage->SetRaycastTarget(false);
  pressable->SetTargetGraphic(markerImage);
  Handle<BoardItemSlotView> self(view);
  pressable->AddListener([self] {
    if (BoardItemSlotView* v = self.Get()) v->OnPlantClick();
  });
  button->SetActive(false);
  view->plantButton = button;
  view->plantHereImage = markerImage;
  view->plantTreeView = PlantTreeView::Build(root);
  // Picks the marker for the present theme; later changes arrive through the listener added in
  // Start.
  view->OnThemeChanged(SectionSettings::CurrentTheme());
  return view;
}

void BoardItemSlotView::Start() {
  GameEvents::AddListener(EventName::Theme_Changed, Callback<int>(this, &BoardItemSlotView::OnThemeChanged));
}

void BoardItemSlotView::OnDestroy() {
  GameEvents::RemoveListener(EventName::Theme_Changed, Callback<int>(this, &BoardItemSlotView::OnThemeChanged));
}

// Looked() is true for a free slot, the kind OnPlantClick plants in; a view without a slot answers
// the same.
bool BoardItemSlotView::IsLock() const { return !slot || slot->Looked(); }

void BoardItemSlotView::Init(BoardItemSlot* newSlot) {
  slot = newSlot;
  if (!slot) Log::Error("slot null");
  Normal();
  if (plantTreeView) plantTreeView->SetData(slot);
}

void BoardItemSlotView::Release() {
  Normal();
  if (plantTreeView) plantTreeView->Release();
  slot = nullptr;
}

void BoardItemSlotView::HighLight() {
  if (!plantButton) return;
  plantButton->SetActive(true);
  // The marker breathes so the free slots catch the eye.
  if (plantHereImage) {
    GameObject* marker = &plantHereImage->Owner();
    // Ends a pulse that is still running, so that a repeated HighLight does not stack two tweens,
    // and the new one starts from scale 1.
    Tweens::KillTarget(marker);
    marker->Transform().SetLocalScale({1, 1});
    Tweens::ScaleTo(marker, 1.1f, 0.45f)->SetEase(Ease::InOutSine).SetLoops(Tween::Endless, Tween::LoopType::Yoyo);
  }
}

void BoardItemSlotView::Normal() {
  if (!plantButton) return;
  plantButton->SetActive(false);
  if (plantHereImage) {
    Tweens::KillTarget(&plantHereImage->Owner());
    plantHereImage->Owner().Transform().SetLocalScale({1, 1});
  }
}

void BoardItemSlotView::OnPlantClick() {
  PlantManager* plantManager = PlantManager::Instance();
  // A press counts only while a planting is held and the slot is still free, so a tree is not
  // planted over another.
  if (!plantManager || !plantManager->IsHighlighting() || !slot || !slot->Looked()) return;
  std::shared_ptr<PlantTree> planting = plantManager->GetPlantTree();
  if (!planting || !planting->tree) return;
  GameEvents::Dispatch(EventName::On_Start_Plant_Waitting, planting->tree->idString);
  slot->AddTree(planting);
  if (plantTreeView) plantTreeView->SetData(slot);
  // Switched off here because BoardItemView::Normal, reached through the call below, passes over
  // slots that already hold a tree.
  if (plantButton) plantButton->SetActive(false);
  plantManager->Normal();
  if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
  if (BoardHooks::Get().onPlantPlaced) BoardHooks::Get().onPlantPlaced(*this);
}

void BoardItemSlotView::OnThemeChanged(int newTheme) {
  if (!plantHereImage) return;
  if (newTheme == 1) plantHereImage->SetSprite(plantNightSprite);
  else if (newTheme == 0) plantHereImage->SetSprite(plantDaySprite);
}
