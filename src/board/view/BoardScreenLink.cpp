#include "board/view/BoardScreenLink.h"

#include "board/view/BoardHooks.h"
#include "board/view/BoardView.h"
#include "platform/scene/GameObject.h"
#include "ui/BoardControls.h"
#include "ui/Tab.h"

void BoardScreenLink::BuildBoard(GameObject* area) {
  BoardView::Create(area);
}

void BoardScreenLink::Connect() {
  BoardControls::setScrollEnabled = [](bool enabled) {
    if (!BoardView::instance) return;
    if (enabled) BoardView::instance->EnableScrollRect();
    else BoardView::instance->DisableScrollRect();
  };
  BoardControls::moveToFloorUnlockItem = [] {
    if (BoardView::instance) BoardView::instance->MoveToFloorUnlockItem();
  };
  BoardControls::resetWhenEndMoveTree = [] {
    if (BoardView::instance) BoardView::instance->ResetWhenEndMoveTree();
  };
  BoardControls::applyNewOptimizeUIGroupItem = [] {
    if (BoardView::instance) BoardView::instance->ApplyNewOptimizeUIGroupItem();
  };
  BoardControls::endMoveTree = [] {
    if (BoardView::instance) BoardView::instance->EndMoveTree();
  };
  BoardHooks::isTabHidden = [] { return !Tab::instance || Tab::instance->tabState == TabState::Hide; };
  BoardHooks::containerPos = [] { return Tab::instance ? Tab::instance->ContainerPos() : Vec2{}; };
  BoardHooks::bugTutorialPos = [] { return Tab::instance ? Tab::instance->BugTutorialPos() : Vec2{}; };
  BoardHooks::isMoveMode = [] { return BoardControls::IsMover(); };
  BoardHooks::openTabTreeFirstTime = [] { return Tab::instance && Tab::instance->OpenTabTreeFirstTime(); };
  BoardHooks::setOpenTabTreeFirstTime = [](bool value) {
    if (Tab::instance) Tab::instance->OpenTabTreeFirstTime(value);
  };
}

void BoardScreenLink::Disconnect() {
  BoardHooks::isTabHidden = [] { return true; };
  BoardHooks::containerPos = nullptr;
  BoardHooks::bugTutorialPos = nullptr;
  BoardHooks::isMoveMode = [] { return false; };
  BoardHooks::openTabTreeFirstTime = [] { return false; };
  BoardHooks::setOpenTabTreeFirstTime = [](bool) {};
  BoardControls::Disconnect();
}
