/*
 * Connects the menu's buttons to popups and runs move mode as a pair of opposite slides. Entering
 * closes the tab bar if it is open, then SlideIntoMoveMode lowers the bar, raises the done button
 * and turns scrolling off; the done button reverses each of these. Both slides are relative moves,
 * so they must stay paired for the objects to return to their rest positions. Awake also registers
 * the menu as the opener of level-up popups and as the handler for highlighting trees, and
 * OnDestroy takes these back.
 */
#include "ui/Menu.h"

#include "board/PlantManager.h"
#include "core/EventName.h"
#include "economy/LevelManager.h"
#include "economy/TreeManager.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"
#include "session/Bootstrap.h"
#include "session/GameEvents.h"
#include "ui/BoardControls.h"
#include "ui/LevelUpBonusPopUp.h"
#include "ui/SettingsPopup.h"
#include "ui/Tab.h"
#include "ui/TreeViewManager.h"
#include "ui/TutorialGate.h"

namespace {
constexpr float SlideDelayWhenClosed = 0.15f;

// The slides and KillTarget must name the same object, the bar's owner, for a running slide to be
// found.
GameObject* TabBarObject(const Handle<Tab>& tab) { return tab ? &tab->Owner() : nullptr; }
}  // namespace

void Menu::Awake() {
  BindInstance(this);
  ILevelUpPopupOpener::SetInstance(this);
  if (TreeManager* catalogue = TreeManager::Instance())
    catalogue->SetHighLightHandler([](Tree& tree) {
      // The tree tab is opened first, so that the tree list is showing when the tree is
      // highlighted.
      if (Tab::Instance() && Tab::Instance()->tabState != TabState::Tree) Tab::Instance()->OpenTab(TabState::Tree);
      if (TreeViewManager::Instance()) TreeViewManager::Instance()->HightLight(tree);
    });
  StateDump::Register("moveMode", [] { return BoardControls::IsMover(); });
}

void Menu::Start() {
  OnButtonShow();
  GameEvents::AddListener(EventName::On_Button_Show, Callback<>(this, &Menu::OnButtonShow));
}

void Menu::OnDestroy() {
  GameEvents::RemoveListener(EventName::On_Button_Show, Callback<>(this, &Menu::OnButtonShow));
  // Shared registrations are cleared only by the menu that still holds them; one already replaced
  // must not remove its successor's.
  if (ILevelUpPopupOpener::Instance() == this) ILevelUpPopupOpener::SetInstance(nullptr);
  if (Instance() != this) return;
  UnbindInstance(this);
  if (TreeManager* catalogue = TreeManager::Instance()) catalogue->SetHighLightHandler(nullptr);
  StateDump::Unregister("moveMode");
}

void Menu::OnButtonShow() {
  if (auto* button = settingButton.Get()) button->SetInteractable(TutorialGate::TopBannerButtonShow());
}

void Menu::OnSettingButtonClick() {
  if (Bootstrap::Instance() && !Bootstrap::Instance()->TryGuardedClick("Setting")) return;
  OpenPopup<SettingsPopup>(SettingsPopup::Path, [](SettingsPopup* popup) {
    if (popup) popup->OnOpen();
  });
}

void Menu::PlaySoundButtonClick() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
}

void Menu::OpenLevelUpBonusPopup() {
  OpenPopup<LevelUpBonusPopUp>(LevelUpBonusPopUp::Path, [](LevelUpBonusPopUp* popup) {
    if (!popup) return;
    // The bonus and its key both come from the current level, so the level must have advanced
    // before this is called.
    const Level& reached = LevelManager::Instance()->CurrentLevel();
    popup->OnOpen(reached.MaxOxigen(), LevelData::LevelUpBonusKey(reached.Index()));
  });
}

void Menu::OnMoveButtonClick() {
  Tab* open = tabBar.Get();
  // An open bar that refuses to close (a slide, the wheel spinning) would leave move mode half
  // entered with every tab press ignored; the press is ignored instead.
  if (open && open->tabState != TabState::Hide && (open->IsAnimated() || !open->CanClose())) return;
  // Stays true through the delay or the closing of the bar, until the slide itself has ended.
  isMovingTreeAnimated = true;
  BoardControls::ActivateMover();
  BoardControls::ResetWhenEndMoveTree();
  if (PlantManager::Instance()) PlantManager::Instance()->Normal();
  Tab* bar = tabBar.Get();
  if (!bar || bar->tabState == TabState::Hide) {
    Tweens::DelayedCall(this, SlideDelayWhenClosed, [this] { SlideIntoMoveMode(); });
  } else {
    bar->Close([this] { SlideIntoMoveMode(); });
  }
}

void Menu::SlideIntoMoveMode() {
  if (auto* done = doneButton.Get()) Tweens::BlendMoveLocalBy(done, {0, DoneButtonRise}, timeAnimMoveTree);
  if (GameObject* bar = TabBarObject(tabBar)) {
    // A slide cut short ends where it was going, so the bar's rest position stays whole.
    Tweens::KillTarget(bar, true);
    Tweens::BlendMoveLocalBy(bar, {0, -TabBarDrop}, timeAnimMoveTree)->OnComplete([this] {
      isMovingTreeAnimated = false;
    });
  } else {
    isMovingTreeAnimated = false;
  }
  BoardControls::SetScrollEnabled(false);
}

void Menu::OnDoneButtonClick() {
  // A press outside move mode, or while the bar is still returning, would raise the bar by another
  // 300.
  if (!BoardControls::IsMover() || isDoneButtonAnim) {
    Log::Info("return");
    return;
  }
  isDoneButtonAnim = true;
  if (auto* bar = tabBar.Get()) bar->DisablePressButton();
  BoardControls::DeactivateMover();
  if (GameObject* bar = TabBarObject(tabBar)) {
    // The entering slide is completed first. Caught halfway, the bar would be 150 below its rest,
    // and raising it by 300 would leave it 150 too high.
    Tweens::KillTarget(bar, true);
    Tweens::BlendMoveLocalBy(bar, {0, TabBarDrop}, timeAnimMoveTree)->OnComplete([this] { isDoneButtonAnim = false; });
  } else {
    isDoneButtonAnim = false;
  }
  if (auto* done = doneButton.Get()) Tweens::BlendMoveLocalBy(done, {0, -DoneButtonRise}, timeAnimMoveTree);
  BoardControls::ApplyNewOptimizeUIGroupItem();
  BoardControls::EndMoveTree();
  // Sent after the mover is off and the move has been ended, so listeners run with move mode over.
  GameEvents::Dispatch(EventName::On_Stop_Move_Tree);
  BoardControls::SetScrollEnabled(true);
}
