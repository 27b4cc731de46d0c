#pragma once
// A game world with the board view on a canvas: models on an in-memory store, a manual wall
// clock moved by every frame, the timer ticker, and the shop's part of a planting (it marks the
// type as planting when a tree goes into a slot and clears the mark when the growth ends).
#include <memory>
#include <string>

#include "board/PlantManager.h"
#include "board/view/BoardHooks.h"
#include "board/view/BoardItemSlotView.h"
#include "board/view/BoardItemView.h"
#include "board/view/BoardView.h"
#include "board/view/ObjectPoolManager.h"
#include "board/view/PlantTreeView.h"
#include "board/view/PlantWaitting.h"
#include "economy/EconomyTestWorld.h"
#include "economy/Tree.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/input/EventSystem.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "session/CoinAutosave.h"
#include "session/GameEvents.h"
#include "session/SessionTicker.h"

class BoardViewWorld : public EconomyTestWorld {
 protected:
  static constexpr float Frame = 1.0f / 60;

  void SetUp() override {
    EconomyTestWorld::SetUp();
    TweenManager::Clear();
    EventSystem::Reset();
    auto manual = std::make_unique<ManualClock>(DateTime::FromUnixSeconds(1'700'000'000));
    clock = manual.get();
    Clock::SetInstance(std::move(manual));
    HostSession();
    session->CreateTreeCatalogue();
    ListenPlanting();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    board = BoardView::Create(canvas);
    Frames(2);  // the board builds its floors, then the floors start listening
  }

  // The shop's part of a planting: it marks the type as planting when a tree goes into a slot
  // and clears the mark when the growth ends.
  void ListenPlanting() {
    GameEvents::AddListener(EventName::On_Start_Plant_Waitting, Callback<std::string>(this, [](std::string id) {
                              Tree* tree = TreeManager::Instance()->GetTree(id);
                              tree->Plantting(true);
                              TreeManager::Instance()->SetDataDirty(*tree);
                            }));
    GameEvents::AddListener(EventName::On_Stop_Plant_Waitting, Callback<std::string>(this, [](std::string id) {
                              Tree* tree = TreeManager::Instance()->GetTree(id);
                              tree->Plantting(false);
                              TreeManager::Instance()->SetDataDirty(*tree);
                            }));
  }

  void TearDown() override {
    Engine::Instance().Reset();
    TweenManager::Clear();
    EventSystem::Reset();
    ScriptCommands::Clear();
    StateDump::Clear();
    Clock::SetInstance(nullptr);
    EconomyTestWorld::TearDown();
  }

  // The session's ticker runs in the frame loop, as in the game scene.
  void HostSession() { GameObject::Create("Excute")->AddComponent<SessionTicker>()->Host(session.get()); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock->Advance(Frame);
      Engine::Instance().Step(Frame);
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  Tree& Type(int index) { return *TreeManager::Instance()->Trees()[index]; }
  BoardItemView& Floor(int index) { return *board->ShowFloor(index); }
  BoardItemSlotView& SlotView(int floor, int slot) { return *Floor(floor).itemSlotsView[slot]; }
  PlantTreeView& TreeView(int floor, int slot) { return *SlotView(floor, slot).plantTreeView; }

  // Chooses the type in the shop and presses the plant button of a slot.
  void Plant(Tree& type, int floor, int slot) {
    PlantManager::Instance()->Highlight(type);
    SlotView(floor, slot).OnPlantClick();
  }
  // A planted and fully grown tree.
  void PlantGrown(Tree& type, int floor, int slot) {
    Plant(type, floor, slot);
    TreeView(floor, slot).OnPlantProgressCompleted();
  }

  ManualClock* clock = nullptr;
  GameObject* canvas = nullptr;
  BoardView* board = nullptr;
};
