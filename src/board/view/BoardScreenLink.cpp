/*
 * Wires the board and the menus to each other through two tables of callbacks: BoardControls for
 * what the menus ask of the board and the tree mover, BoardHooks for what the board asks of the
 * tab bar and move mode. The callbacks look up the instances when they are called, so Connect does
 * not need those objects to exist yet, and a call that finds none does nothing or returns a plain
 * value. Disconnect takes the callbacks out again.
 */
#include "board/view/BoardScreenLink.h"

#include "board/view/BoardHooks.h"
#include "board/view/BoardView.h"
#include "board/view/PlantTreeMover.h"
#include "board/view/SellTree.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/GraphicRaycaster.h"
#include "ui/BoardControls.h"
#include "ui/SellTreePopup.h"
#include "ui/Tab.h"

namespace {
// When the menu slides the done button in after the move button: once the open tab bar has
// closed, or this moment after the press when it was closed.
constexpr float TabBarCloseSeconds = 0.5f;
constexpr float TabBarClosedDelay = 0.15f;
}  // namespace

void BoardScreenLink::BuildBoard(GameObject* area) { BoardView::Create(area); }

void BoardScreenLink::BuildMoveMode(GameObject* screen) {
  // The test keeps the template from being registered again when move mode is built a second time.
  if (!Resources::HasTemplate(SellTreePopup::Path)) SellTreePopup::RegisterTemplate();
  SellTree::Build(screen);
  screen->AddComponent<GraphicRaycaster>();
  screen->AddComponent<PlantTreeMover>();
}

// Needs a running game session: outside one, BoardHooks::Get resets its table on each call, and
// the hooks set below would be lost.
void BoardScreenLink::Connect() {
  BoardControls::Current().setScrollEnabled = [](bool enabled) {
    if (!BoardView::Instance()) return;
    if (enabled) BoardView::Instance()->EnableScrollRect();
    else BoardView::Instance()->DisableScrollRect();
  };
  BoardControls::Current().moveToFloorUnlockItem = [] {
    if (BoardView::Instance()) BoardView::Instance()->MoveToFloorUnlockItem();
  };
  BoardControls::Current().resetWhenEndMoveTree = [] {
    if (BoardView::Instance()) BoardView::Instance()->ResetWhenEndMoveTree();
  };
  BoardControls::Current().endMoveTree = [] {
    if (BoardView::Instance()) BoardView::Instance()->EndMoveTree();
  };
  BoardControls::Current().activateMover = [] {
    if (PlantTreeMover::Instance()) PlantTreeMover::Instance()->Activate();
    // With the done button: once the tab bar has closed, or a moment later when it was closed.
    const bool barOpen = Tab::Instance() && Tab::Instance()->tabState != TabState::Hide;
    if (SellTree::Instance()) SellTree::Instance()->SlideIn(barOpen ? TabBarCloseSeconds : TabBarClosedDelay);
  };
  BoardControls::Current().deactivateMover = [] {
    if (PlantTreeMover::Instance()) PlantTreeMover::Instance()->Deactivate();
    if (SellTree::Instance()) SellTree::Instance()->SlideOut();
  };
  BoardControls::Current().isMover = [] { return PlantTreeMover::Instance() && PlantTreeMover::Instance()->IsMover(); };
  // A missing tab bar counts as hidden, which is also the hook's default answer.
  BoardHooks::Get().isTabHidden = [] { return !Tab::Instance() || Tab::Instance()->tabState == TabState::Hide; };
  BoardHooks::Get().containerPos = [] { return Tab::Instance() ? Tab::Instance()->ContainerPos() : Vec2{}; };
  BoardHooks::Get().bugTutorialPos = [] { return Tab::Instance() ? Tab::Instance()->BugTutorialPos() : Vec2{}; };
  BoardHooks::Get().isMoveMode = [] { return BoardControls::IsMover(); };
  BoardHooks::Get().openTabTreeFirstTime = [] { return Tab::Instance() && Tab::Instance()->OpenTabTreeFirstTime(); };
  BoardHooks::Get().setOpenTabTreeFirstTime = [](bool value) {
    if (Tab::Instance()) Tab::Instance()->OpenTabTreeFirstTime(value);
  };
}

// The two focus points go back to unset, because BoardView::SnapTo takes an unset hook as the sign
// to use the middle of the visible area. The others get working defaults: isTabHidden and
// isMoveMode, for example, are called without a test, and calling an empty std::function throws.
void BoardScreenLink::Disconnect() {
  BoardHooks::Get().isTabHidden = [] { return true; };
  BoardHooks::Get().containerPos = nullptr;
  BoardHooks::Get().bugTutorialPos = nullptr;
  BoardHooks::Get().isMoveMode = [] { return false; };
  BoardHooks::Get().openTabTreeFirstTime = [] { return false; };
  BoardHooks::Get().setOpenTabTreeFirstTime = [](bool) {};
  BoardControls::Disconnect();
}
