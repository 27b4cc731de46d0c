/*
 * Runs the tab bar as a small state machine around one sliding container. OnClick either slides
 * the container in or, when it is already open, swaps the visible panel; Close slides it back and
 * FinishClose returns everything to the hidden state. isAnimated blocks both during a slide, and
 * tabState names the panel shown. Board scrolling is off from the start of opening until the start
 * of closing. While the tutorial runs, opening or switching tabs can also start its next step.
 */
#include "ui/Tab.h"

#include "board/PlantManager.h"
#include "core/GameController.h"
#include "core/PlayerOptions.h"
#include "core/SectionSettings.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "services/SoundManager.h"
#include "session/Bootstrap.h"
#include "ui/BoardControls.h"
#include "ui/Menu.h"
#include "ui/TabButtonClick.h"
#include "ui/TreeViewManager.h"
#include "ui/TutorialGate.h"

namespace {
constexpr float HighlightFadeSeconds = 0.1f;
constexpr float HighlightMoveSeconds = 0.3f;
constexpr float HighlightDelayInMoveMode = 0.5f;
constexpr float TutorialStepDelay = 0.1f;
// Reduced motion: the panels slide in a fifth of the time.
float SlideSeconds() { return SectionSettings::TabAnimOpenAndClose * (PlayerOptions::ReducedMotion() ? 0.2f : 1.0f); }
constexpr const char* TapHereToPlant = "TapHereToPlant";
constexpr const char* TapToActiveBooster = "TapToActiveBooster";

double Coins() { return GameController::Instance() ? GameController::Instance()->GetCoin() : 0.0; }

Image* HighlightImage(const Handle<GameObject>& object) { return object ? object->GetComponent<Image>() : nullptr; }
}  // namespace

void Tab::Awake() {
  BindInstance(this);
  StateDump::Register("tab",
                      [] { return std::string(TabStateName(Instance() ? Instance()->tabState : TabState::Hide)); });
}

void Tab::OnDestroy() {
  // An instance that is not the bound one must leave the binding, the dump section and the plant
  // manager's callback to the one that is.
  if (Instance() != this) return;
  UnbindInstance(this);
  StateDump::Unregister("tab");
  // The callback captures this object, so it must not outlive it.
  if (PlantManager::Instance()) PlantManager::Instance()->closeTabBar = nullptr;
}

void Tab::Start() {
  DisablePressButton();
  isAnimated = false;
  tabState = TabState::Hide;
  // The container's starting place is the closed position that Close slides back to, so it must be
  // laid out closed before Start runs.
  if (auto* container = containerRect.Get()) originPos = container->Transform().AnchoredPosition();
  tabButtons.clear();
  // Passing true is meant to include inactive buttons, so OpenTab can find those too.
  for (auto* button : Owner().GetComponentsInChildren<TabButtonClick>(true)) tabButtons.emplace_back(button);
  if (PlantManager::Instance()) PlantManager::Instance()->closeTabBar = [this] { Close(nullptr); };
  // The panels' own start steps (the tree list is built there) run before they are switched off.
  Tweens::DelayedCall(this, 0, [this] { HideAllTab(); });
}

void Tab::OnClick(TabState newState) {
  if (isAnimated) return;
  if (newState == TabState::Tree && TreeViewManager::Instance())
    TreeViewManager::Instance()->OnCoinChangedPublic(Coins());
  if (PlantManager::Instance()) PlantManager::Instance()->Normal();

  // Must be tested before ShowPanel overwrites tabState. When opening, the panel is switched on
  // right after the slide begins, so it is visible while it moves in.
  if (tabState == TabState::Hide) {
    SlideOpen(newState);
  } else {
    PlaySoundClickTab();
    // ShowPanel only switches a panel on, so the previous one has to be switched off first.
    HideAllTab();
    if (!TutorialGate::TutorialDone()) {
      if (newState == TabState::Tree && TutorialGate::CanActivate(TapHereToPlant, false, false))
        TutorialGate::Activate(TapHereToPlant, TutorialStepDelay);
      else if (newState == TabState::PowerUp && TutorialGate::CanActivate(TapToActiveBooster, true, false))
        TutorialGate::Activate(TapToActiveBooster, TutorialStepDelay);
    }
  }
  ShowPanel(newState);
}

void Tab::SlideOpen(TabState newState) {
  if (auto* highlight = pressButtonImageObj.Get()) highlight->SetActive(true);
  PlaySoundClickTab();
  BoardControls::SetScrollEnabled(false);
  isAnimated = true;
  if (newState == TabState::Tree) {
    // Set on every opening straight into the tree tab, not just the first of the session. Opening
    // on another tab clears it, while switching tabs in an open bar leaves it alone.
    openTabTreeFirstTime = true;
    if (TreeViewManager::Instance())
      if (auto* scroll = TreeViewManager::Instance()->GetScrollRect()) scroll->SetEnabled(TutorialGate::TutorialDone());
  } else {
    openTabTreeFirstTime = false;
  }
  GameObject* container = containerRect.Get();
  if (!container) {
    // With no slide there is no completion callback to clear the flag, and every later click would
    // be refused.
    isAnimated = false;
    return;
  }
  SlideContainer(container, shownPos)->OnComplete([this, newState] {
    isAnimated = false;
    if (auto* close = closeButton.Get()) close->SetActive(true);
    // First set when an opening slide ends, so Close is refused before the bar has been fully open
    // once, unless other code sets it through CanClose.
    canClose = true;
    if (TutorialGate::TutorialDone()) return;
    if (newState == TabState::PowerUp && TutorialGate::CanActivate(TapToActiveBooster, true, false))
      TutorialGate::Activate(TapToActiveBooster);
    else if (newState == TabState::Tree && TutorialGate::CanActivate(TapHereToPlant, false, false))
      TutorialGate::Activate(TapHereToPlant);
  });
}

void Tab::ShowPanel(TabState newState) {
  tabState = newState;
  switch (newState) {
    case TabState::Tree:
      if (auto* panel = treeTabObj.Get()) panel->SetActive(true);
      if (TreeViewManager::Instance()) TreeViewManager::Instance()->OnCoinChanged(Coins());
      break;
    case TabState::PowerUp:
      if (auto* panel = powerUpTabObj.Get()) panel->SetActive(true);
      break;
    case TabState::Shop:
      if (auto* panel = shopTabObj.Get()) panel->SetActive(true);
      break;
    case TabState::Move:
      // Move has no panel of its own; it hands over to the menu's move mode.
      if (Menu::Instance()) Menu::Instance()->OnMoveButtonClick();
      Log::Info("Move");
      break;
    case TabState::Hide: break;
  }
}

// Refused during a slide. If the bar is already hidden, only the highlight fades and the callback
// is dropped.
void Tab::Close(std::function<void()> completedCallback) {
  if (isAnimated || !canClose) return;
  if (Image* highlight = HighlightImage(pressButtonImageObj))
    Tweens::Fade(highlight, 0, HighlightFadeSeconds)->SetDelay(BoardControls::IsMover() ? HighlightDelayInMoveMode : 0);
  if (tabState == TabState::Hide) return;
  isAnimated = true;
  if (tabState == TabState::Tree) openTabTreeFirstTime = false;
  BoardControls::SetScrollEnabled(true);
  GameObject* container = containerRect.Get();
  if (!container) {
    // Without a container there is nothing to slide, so the closed state is reached at once and
    // the callback still runs.
    FinishClose(std::move(completedCallback));
    return;
  }
  SlideContainer(container, originPos)->OnComplete([this, completedCallback] { FinishClose(completedCallback); });
}

TweenPtr Tab::SlideContainer(GameObject* container, Vec2 to) {
  // Every slide of the panels in or out has its cue.
  PlaySoundShowTab();
  return Tweens::MoveAnchored(container, to, SlideSeconds());
}

// The callback already sees the bar as hidden and idle, but runs before the highlight, close
// button and panels are switched off.
void Tab::FinishClose(std::function<void()> completedCallback) {
  tabState = TabState::Hide;
  isAnimated = false;
  if (completedCallback) completedCallback();
  DisablePressButton();
  if (auto* close = closeButton.Get()) close->SetActive(false);
  HideAllTab();
  BoardControls::ResetWhenEndMoveTree();
}

void Tab::OnCloseButtonClick() {
  if (Bootstrap::Instance() && !Bootstrap::Instance()->TryGuardedClick("Close tab")) return;
  Close(nullptr);
  // Hidden on the press itself instead of at the end of the slide, so it can't be pressed again
  // meanwhile.
  if (auto* close = closeButton.Get()) close->SetActive(false);
  if (!TutorialGate::TutorialDone()) TutorialGate::HideCurrent();
}

// Goes through the button's own click, so its checks apply and asking for the tab that is already
// open closes the bar. Does nothing when no button has that state.
void Tab::OpenTab(TabState tab) {
  for (auto& handle : tabButtons)
    if (auto* button = handle.Get(); button && button->state == tab) {
      button->OnClick();
      return;
    }
}

void Tab::OnMoveButtonClick() {
  if (Menu::Instance()) Menu::Instance()->OnMoveButtonClick();
}

void Tab::HideAllTab() {
  for (auto* panel : {treeTabObj.Get(), powerUpTabObj.Get(), shopTabObj.Get()})
    if (panel) panel->SetActive(false);
}

void Tab::MovePressButton(GameObject* target, bool hideState) {
  GameObject* highlight = pressButtonImageObj.Get();
  if (!highlight || !target) return;
  if (!highlight->ActiveSelf()) highlight->SetActive(true);
  // Ends tweens still running on the highlight so that an unfinished move doesn't compete with the
  // new one.
  Tweens::KillTarget(highlight);
  const float targetX = target->Transform().Position().x;
  // Coming from a closed bar, the highlight jumps to the button and fades in; in an open bar it
  // glides there from the previous button, overshooting slightly. Only x changes in both cases.
  if (hideState) {
    if (Image* image = highlight->GetComponent<Image>()) Tweens::Fade(image, 1, HighlightFadeSeconds);
    highlight->Transform().SetPosition({targetX, highlight->Transform().Position().y});
  } else {
    Tweens::MoveWorldX(highlight, targetX, HighlightMoveSeconds)->SetEase(Ease::OutBack);
  }
}

void Tab::FadePressButton() {
  if (Image* highlight = HighlightImage(pressButtonImageObj)) Tweens::Fade(highlight, 0, HighlightFadeSeconds);
}

void Tab::DisablePressButton() {
  GameObject* highlight = pressButtonImageObj.Get();
  if (!highlight) return;
  if (highlight->ActiveSelf()) highlight->SetActive(false);
  // Besides being switched off, it is made transparent so that the next fade-in starts from
  // nothing.
  if (Image* image = highlight->GetComponent<Image>()) image->SetAlpha(0);
}

// A missing anchor gives the zero point, which callers can't tell from a real position there.
Vec2 Tab::ContainerPos() const {
  const GameObject* anchor = anchorsUpgradePos.Get();
  return anchor ? anchor->Transform().Position() : Vec2{};
}

Vec2 Tab::BugTutorialPos() const {
  const GameObject* anchor = anchorsShowBugTutorialPos.Get();
  return anchor ? anchor->Transform().Position() : Vec2{};
}

void Tab::PlaySoundClickTab() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundClickTab();
}

void Tab::PlaySoundShowTab() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundShowTab();
}

void Tab::PlaySoundButtonClose() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
}
