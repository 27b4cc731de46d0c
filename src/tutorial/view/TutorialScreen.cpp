/*
 * Builds the tutorial's step objects in code and connects the tour to the rest of the game. Each
 * Build function makes one step with its box, hand or button and finds the screen's buttons it
 * points at. The gate answers the menus' questions by step name, and the board hooks carry the
 * tour from planting through growing and tapping to the booster menu. These callbacks look the
 * sequencer up on every call, so they also work while no session runs. Build makes the objects,
 * Connect installs the callbacks, and RegisterForTheWholeRun adds the start step and the developer
 * command.
 */
#include "tutorial/view/TutorialScreen.h"

#include <string>

#include "board/view/BoardHooks.h"
#include "board/view/PlantTreeView.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/StartScene.h"
#include "tutorial/TutorialCheckCompleted.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/view/LookYourBoosterIsActiveTutorialStep.h"
#include "tutorial/view/TapHereToPlantTutorialStep.h"
#include "tutorial/view/TapToActiveBoosterTutorialStep.h"
#include "tutorial/view/TapToContinueTutorialStep.h"
#include "tutorial/view/TapToGetMoreTokenTutorialStep.h"
#include "tutorial/view/TapToOpenBoosterMenuTutorialStep.h"
#include "tutorial/view/TapToOpenPlantMenuTutorialStep.h"
#include "tutorial/view/TapToSelectSlotToPlantTutorialStep.h"
#include "tutorial/view/TutorialHand.h"
#include "tutorial/view/TutorialLayer.h"
#include "tutorial/view/UpgradeBoosterTutorialStep.h"
#include "ui/Palette.h"
#include "ui/TutorialGate.h"
#include "ui/UiBuild.h"

namespace {
constexpr float DimOpacity = 200.0f / 255.0f;
constexpr float BoxWidth = 900;
constexpr float BoxHeight = 230;
constexpr float HandSize = 150;
constexpr int TapsToEndTheTreeStep = 5;
constexpr float TokenStepDelay = 1.0f;
constexpr float BoosterMenuStepDelay = 0.5f;

// As a raycast target the dim image catches touches meant for what it covers, so the player can
// only press what is lifted above it.
Image* Dim(GameObject* object) {
  Image* dim = UiBuild::Solid(object, Color::Black().WithAlpha(DimOpacity));
  dim->SetRaycastTarget(true);
  return dim;
}

// A step object over the whole layer, dimmed unless `dimmed` is false.
template <class Step>
Step* MakeStep(GameObject* layer, TutorialType type, bool dimmed = true) {
  // The object carries the step's table name, so each step can be told apart in the scene.
  GameObject* object = UiBuild::Fill(std::string(TutorialTypeName(type)), layer);
  auto* step = object->AddComponent<Step>();
  step->type = type;
  if (dimmed) step->dimImage = Dim(object);
  // The layer must already have its TutorialLayer component, as its result is used unchecked;
  // Build adds it before making any step. The list filled here is what the layer later registers
  // with the sequencer.
  object->GetComponentInParent<TutorialLayer>()->tutorialSteps.push_back(step);
  return step;
}

// The explanation box: a speech bubble with the step's text. `below` puts the box under the
// point it is placed at (its top edge there), else above it.
GameObject* DescriptionBox(TutorialStep* step, const std::string& text, bool below) {
  // The pivot decides which edge sits on the placed point: 1 is the top edge, so the box hangs
  // below it, and 0 is the bottom edge, so it stands above.
  GameObject* box = UiBuild::Place("descriptionContainer", &step->Owner(), {0.5f, 0.5f}, {0.5f, below ? 1.0f : 0.0f},
                                   {0, 0}, {BoxWidth, BoxHeight});
  // The bubble and its text let touches through, so on the welcome step a tap on the box still
  // reaches the full-screen button.
  UiBuild::Art(box, "ui/speech_bubble")->SetRaycastTarget(false);
  GameObject* title =
      UiBuild::Place("tittle", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {BoxWidth - 80, BoxHeight - 50});
  Label* label = UiBuild::Text(title, text, 50, Palette::BodyText);
  label->SetWrap(true);
  label->SetRaycastTarget(false);
  step->descriptionContainer = box;
  step->tittle = title;
  return box;
}

// The holder marks the point and the hand hangs from it. Only the inner hand is animated, so the
// bobbing does not disturb the holder's position. With the default Type2 movement, the hand swings
// between -10 and 10 relative to the holder.
void Hand(TutorialStep* step) {
  GameObject* holder = UiBuild::Place("handHolder", &step->Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  GameObject* hand = UiBuild::Place("hand", holder, {0.5f, 0.5f}, {0.5f, 1}, {0, -10}, {HandSize, HandSize});
  UiBuild::Art(hand, "icons/hand", true)->SetRaycastTarget(false);
  auto* bob = holder->AddComponent<TutorialHand>();
  bob->hand = hand;
  step->handHolder = holder;
}

// The step's own button, under its explanation box.
Button* StepButton(GameObject* box, const std::string& caption) {
  // Anchored to the box's bottom edge with its own top edge 30 units lower, so the button follows
  // the box wherever the step places it.
  GameObject* object = UiBuild::Place("completedButton", box, {0.5f, 0}, {0.5f, 1}, {0, -30}, {420, 140});
  Button* button = UiBuild::MakeButton(object, "ui/button_green", nullptr);
  UiBuild::Caption(object, caption, 58);
  return button;
}

void BuildTapToContinue(GameObject* layer) {
  auto* step = MakeStep<TapToContinueTutorialStep>(layer, TutorialType::TapToContinue);
  // The dim layer itself is the full-screen button.
  GameObject* screen = &step->Owner();
  auto* button = screen->AddComponent<Button>();
  // The listener holds a handle instead of the raw pointer, so a click after the step is gone does
  // nothing.
  Handle<TapToContinueTutorialStep> self(step);
  button->AddListener([self] {
    if (self) self->Completed();
  });
  GameObject* box = DescriptionBox(step, "Welcome to Oxygrove!\nPlant trees, tap them for oxygen and coins.", false);
  box->Transform().SetAnchoredPosition({0, 80});
  GameObject* hint = UiBuild::Place("continueText", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -160}, {900, 90});
  UiBuild::Text(hint, "Tap anywhere to continue", 52, Color::White())->SetRaycastTarget(false);
}

void BuildTapToOpenPlantMenu(GameObject* layer, GameObject* screen) {
  auto* step = MakeStep<TapToOpenPlantMenuTutorialStep>(layer, TutorialType::TapToOpenPlantMenu);
  DescriptionBox(step, "Open the tree shop to get your first tree.", false);
  Hand(step);
  step->descriptionContainerOffset = 250;
  // Found by object name, so renaming the tab button breaks this link. Without it the button
  // handle stays empty, and the step's Activate skips placing the box and the hand.
  step->plantButtonContainer = screen->Find("treeTabButton");
  if (GameObject* button = step->plantButtonContainer.Get()) step->plantButtonTrans = button->GetComponent<Button>();
}

void BuildTapHereToPlant(GameObject* layer) {
  auto* step = MakeStep<TapHereToPlantTutorialStep>(layer, TutorialType::TapHereToPlant);
  DescriptionBox(step, "The oak is free: unlock it and plant it.", false);
  Hand(step);
  // Replaces the step's default of 175; the box's bottom edge stands this far above the row's
  // centre.
  step->tittleOffset = 290;
}

void BuildTapToSelectSlotToPlant(GameObject* layer) {
  // Not dimmed as a whole, because the slots between the two bands must stay visible and open to
  // touches.
  auto* step = MakeStep<TapToSelectSlotToPlantTutorialStep>(layer, TutorialType::TapToSelectSlotToPlant, false);
  GameObject* top = UiBuild::Place("topContainer", &step->Owner(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 0});
  // Stretched over the layer's full width, so a size delta of 0 in x means full width while y is
  // the plain height. Both bands start at height 0 and grow when the step is activated.
  top->Transform().SetAnchors({0, 1}, {1, 1});
  top->Transform().SetSizeDelta({0, 0});
  Dim(top);
  GameObject* bottom = UiBuild::Place("bottomContainer", &step->Owner(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 0});
  bottom->Transform().SetAnchors({0, 0}, {1, 0});
  bottom->Transform().SetSizeDelta({0, 0});
  Dim(bottom);
  step->topContainer = top;
  step->bottomContainer = bottom;
  DescriptionBox(step, "Tap a glowing slot to plant your oak there.", false);
  Hand(step);
}

void BuildTapToGetMoreTokens(GameObject* layer) {
  auto* step = MakeStep<TapToGetMoreTokenTutorialStep>(layer, TutorialType::TapToGetMoreTokens);
  // This step moves the box itself through `container`, using the tree's position, so it needs its
  // own handle to it.
  step->container = DescriptionBox(step, "Your oak has grown! Tap it five times for more coins.", false);
  Hand(step);
}

void BuildTapToOpenBoosterMenu(GameObject* layer, GameObject* screen) {
  auto* step = MakeStep<TapToOpenBoosterMenuTutorialStep>(layer, TutorialType::TapToOpenBoosterMenu);
  DescriptionBox(step, "Boosters make your grove work faster. Open them here.", false);
  Hand(step);
  step->descriptionContainerOffset = 250;
  step->boosterButtonContainer = screen->Find("powerUpTabButton");
  if (GameObject* button = step->boosterButtonContainer.Get())
    step->boosterButtonTrans = button->GetComponent<Button>();
}

void BuildTapToActiveBooster(GameObject* layer, GameObject* screen) {
  auto* step = MakeStep<TapToActiveBoosterTutorialStep>(layer, TutorialType::TapToActiveBooster);
  // The box goes below the point because the step subtracts its offset from the button's height:
  // with 240, the box's top edge lies 240 under the button's centre.
  DescriptionBox(step, "Fire the gold rain: it taps every tree for you.", true);
  Hand(step);
  step->offset = 240;
  if (GameObject* button = screen->Find("GoldRain/thisButton")) step->miracleRainTrans = button->GetComponent<Button>();
}

void BuildLookYourBoosterIsActive(GameObject* layer, GameObject* screen) {
  auto* step = MakeStep<LookYourBoosterIsActiveTutorialStep>(layer, TutorialType::LookYourBoosterIsActive);
  DescriptionBox(step, "The bar shows how long the gold rain keeps falling.", true);
  Hand(step);
  step->offset = 190;
  step->miracleRainActivator = screen->Find("GoldRain/progress");
  Handle<LookYourBoosterIsActiveTutorialStep> self(step);
  // Relies on DescriptionBox having set descriptionContainer above. Completed checks that the step
  // is showing, so the button needs no check of its own.
  StepButton(step->descriptionContainer.Get(), "Great!")->AddListener([self] {
    if (self) self->Completed();
  });
}

void BuildUpgradeBooster(GameObject* layer) {
  auto* step = MakeStep<UpgradeBoosterTutorialStep>(layer, TutorialType::UpgradeBooster);
  GameObject* box = DescriptionBox(step, "Upgrade your boosters here: they last longer at every level.", false);
  // This step gets no hand, and its box starts from a fixed place, 420 above the layer's centre.
  box->Transform().SetAnchoredPosition({0, 420});
  Handle<UpgradeBoosterTutorialStep> self(step);
  StepButton(box, "Let's grow!")->AddListener([self] {
    if (self) self->CompletedButtonClick();
  });
}

// The gate and the hooks answer by step name.
TutorialType Named(const std::string& step) { return TutorialTypeFromName(step).value_or(TutorialType::None); }

// Steps are named by strings here, so callers must spell them exactly as in the TutorialType
// table; any other name is treated as None.
TutorialGate::Answers GateAnswers() {
  TutorialGate::Answers answers;
  // Without a running session the tutorial counts as done, while canActivate and isShowing answer
  // false and the commands do nothing.
  answers.tutorialDone = [] { return !TutorialManager::Instance() || TutorialManager::Instance()->TutorialDone(); };
  answers.treeButtonShow = [] { return TutorialManager::TreeButtonShow(); };
  answers.powerUpButtonShow = [] { return TutorialManager::PowerUpButtonShow(); };
  answers.moveButtonShow = [] { return TutorialManager::MoveButtonShow(); };
  answers.topBannerButtonShow = [] { return TutorialManager::TopBannerButtonShow(); };
  answers.canActivate = [](const std::string& step, bool ignoreCurrent, bool ignoreDone) {
    return TutorialManager::Instance() &&
           TutorialManager::Instance()->CanActivate(Named(step), ignoreCurrent, ignoreDone);
  };
  // A step is showing when it passes CanActivate with neither the current-step check nor the done
  // check ignored.
  answers.isShowing = [](const std::string& step) {
    return TutorialManager::Instance() && TutorialManager::Instance()->CanActivate(Named(step), false, false);
  };
  answers.activate = [](const std::string& step, float delay) {
    if (TutorialManager::Instance()) TutorialManager::Instance()->ActivateLater(Named(step), delay);
  };
  answers.deactivate = [](const std::string& step) {
    if (TutorialManager::Instance()) TutorialManager::Instance()->Deactivate(Named(step));
  };
  // Hides the step without ending it: it stays current, so it can be shown again.
  answers.hideCurrent = [] {
    if (TutorialManager* tutorial = TutorialManager::Instance())
      if (tutorial->TutorialShow()) tutorial->Hide(tutorial->CurrentTutorialType());
  };
  return answers;
}

// Planting counts only while the slot step is showing. The waiting flag lives in the store, so the
// tour still continues if the tree finishes growing in a later session.
void OnPlantPlaced() {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial || !tutorial->CanActivate(TutorialType::TapToSelectSlotToPlant, false, false)) return;
  tutorial->Deactivate(TutorialType::TapToSelectSlotToPlant);
  TutorialManager::WaittingToShowTapToGetMoreTokens(true);
}

void OnPlantGrown() {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial || !TutorialManager::WaittingToShowTapToGetMoreTokens()) return;
  // Cleared before scheduling, so a second tree growing within the delay cannot start the step
  // again.
  TutorialManager::WaittingToShowTapToGetMoreTokens(false);
  tutorial->ActivateLater(TutorialType::TapToGetMoreTokens, TokenStepDelay);
}

void OnTreeTapped(PlantTreeView& tree) {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial) return;
  // Taps count only while the step is showing, and separately for each tree: three on one and two
  // on another do not end the step, but the fifth on the same tree does.
  if (tutorial->TutorialShow() && tutorial->CurrentTutorialType() == TutorialType::TapToGetMoreTokens)
    ++tree.totalTapForTutorial;
  if (!tutorial->CanActivate(TutorialType::TapToGetMoreTokens, false, false) ||
      tree.totalTapForTutorial != TapsToEndTheTreeStep)
    return;
  // The tapping step is ended first, then the booster menu step follows half a second later.
  tutorial->Deactivate(TutorialType::TapToGetMoreTokens);
  tutorial->ActivateLater(TutorialType::TapToOpenBoosterMenu, BoosterMenuStepDelay);
}
}  // namespace

GameObject* TutorialScreen::Build(GameObject* screen) {
  GameObject* layer = GameObject::Create("Tutorial");
  layer->AddComponent<Canvas>()->SetLayer(SortingLayer::Tutorial);
  // Must come before the steps, since MakeStep adds each one to this component's list.
  layer->AddComponent<TutorialLayer>();
  BuildTapToContinue(layer);
  BuildTapToOpenPlantMenu(layer, screen);
  BuildTapHereToPlant(layer);
  BuildTapToSelectSlotToPlant(layer);
  BuildTapToGetMoreTokens(layer);
  BuildTapToOpenBoosterMenu(layer, screen);
  BuildTapToActiveBooster(layer, screen);
  BuildLookYourBoosterIsActive(layer, screen);
  BuildUpgradeBooster(layer);
  // Every step starts switched off; the sequencer switches on the current one once the layer has
  // started and registered them.
  for (TutorialStep* step : layer->GetComponent<TutorialLayer>()->tutorialSteps) step->Owner().SetActive(false);
  return layer;
}

// Installs the answers and hooks that the menus and the board call. Nothing here captures a
// session, so the same callbacks serve whichever one is running.
void TutorialScreen::Connect() {
  TutorialGate::Connect(GateAnswers());
  BoardHooks& hooks = BoardHooks::Get();
  hooks.tutorialDone = [] { return !TutorialManager::Instance() || TutorialManager::Instance()->TutorialDone(); };
  hooks.tutorialShowing = [] {
    TutorialManager* tutorial = TutorialManager::Instance();
    // The done check comes on top of the show flag, so a show flag left set after the tutorial has
    // ended does not count as showing.
    return tutorial && !tutorial->TutorialDone() && tutorial->TutorialShow();
  };
  hooks.onPlantPlaced = [](BoardItemSlotView&) { OnPlantPlaced(); };
  hooks.onPlantProgressCompleted = [](PlantTreeView&) { OnPlantGrown(); };
  hooks.onTreeTapped = [](PlantTreeView& tree) { OnTreeTapped(tree); };
}

void TutorialScreen::RegisterForTheWholeRun() {
  StartScene::AddStartStep([] { TutorialCheckCompleted::Run(); });
  ScriptCommands::Register("dev finish-tutorial", [](const std::vector<std::string>& args) -> std::string {
    if (!args.empty()) return "dev finish-tutorial takes no arguments";
    // A running session is finished through its sequencer, so its memory and its screen change
    // too; without one, the finished state goes straight to the store. An empty reply means the
    // command was accepted.
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->Finish();
    else TutorialManager::MarkFinishedInStore();
    return "";
  });
}
