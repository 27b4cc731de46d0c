/*
 * Tracks the tutorial as one current step and a shown flag, each held in a member and mirrored in
 * the preferences so that a restart finds it. Step objects join through AddStep; Activate and
 * Deactivate find them by type, switch them and then store the new state. Start looks up the
 * stored step, so steps have to be registered before it. The button flags have no member copy and
 * are read from the store on each call.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>

#include "core/EventBus.h"
#include "core/EventName.h"
#include "core/SectionSettings.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace {
constexpr const char* DumpKey = "tutorial";

bool Stored(const char* key, bool fallback) { return SectionSettings::GetBool(key, fallback); }
void Store(const char* key, bool value) { SectionSettings::SetBool(key, value); }

// A number that is no step is replaced in memory only; the store keeps it until a step is next
// set.
TutorialType StoredType() {
  const int32_t stored = Preferences::Instance().GetInt(TutorialManager::Current_Tutorial_Key, 0);
  if (auto type = TutorialTypeFromValue(stored)) return *type;
  Log::Warning("Tutorial: stored step {} is not a step; starting from the first", stored);
  return TutorialType::TapToContinue;
}
}  // namespace

TutorialManager::TutorialManager(EventBus& events) : events(events) {
  tutorialDone = Stored(Tutorial_Done_Key, false);
  currentTutorialType = StoredType();
  // Defaults to shown, so a new game starts with its step allowed; a stored number other than 1
  // means hidden.
  tutorialShow = Preferences::Instance().GetInt(Tutorial_Show_Key, 1) == 1;
  StateDump::Register(DumpKey, [this] { return DumpSection(); });
}

// The registered dump callback holds `this`, so it must be gone before the manager is.
TutorialManager::~TutorialManager() { StateDump::Unregister(DumpKey); }

// This setter and the two below change the member and the store together but do not flush; the
// commit is left to Finish or to another save.
void TutorialManager::TutorialDone(bool done) {
  tutorialDone = done;
  Store(Tutorial_Done_Key, done);
}

void TutorialManager::CurrentTutorialType(TutorialType type) {
  currentTutorialType = type;
  Preferences::Instance().SetInt(Current_Tutorial_Key, static_cast<int32_t>(type));
}

void TutorialManager::TutorialShow(bool show) {
  tutorialShow = show;
  Preferences::Instance().SetInt(Tutorial_Show_Key, show ? 1 : 0);
}

bool TutorialManager::WaittingToShowTapToGetMoreTokens() {
  return Stored(Watting_To_Show_Tap_To_Get_More_Token_Key, false);
}
void TutorialManager::WaittingToShowTapToGetMoreTokens(bool waiting) {
  Store(Watting_To_Show_Tap_To_Get_More_Token_Key, waiting);
}
// Of the four button flags only this one defaults to true; the others stay hidden until true is
// stored.
bool TutorialManager::TreeButtonShow() { return Stored(Tree_Button_Show_Key, true); }
void TutorialManager::TreeButtonShow(bool show) { Store(Tree_Button_Show_Key, show); }
bool TutorialManager::PowerUpButtonShow() { return Stored(PowerUp_Button_Show_Key, false); }
void TutorialManager::PowerUpButtonShow(bool show) { Store(PowerUp_Button_Show_Key, show); }
bool TutorialManager::MoveButtonShow() { return Stored(Move_Button_Show_Key, false); }
void TutorialManager::MoveButtonShow(bool show) { Store(Move_Button_Show_Key, show); }
bool TutorialManager::TopBannerButtonShow() { return Stored(Top_Banner_Button_Show_Key, false); }
void TutorialManager::TopBannerButtonShow(bool show) { Store(Top_Banner_Button_Show_Key, show); }

// Null and repeated steps are ignored. The list holds bare pointers and does not own them, so a
// step has to call RemoveStep before it dies.
void TutorialManager::AddStep(ITutorialStep* step) {
  if (step && std::find(tutorialSteps.begin(), tutorialSteps.end(), step) == tutorialSteps.end())
    tutorialSteps.push_back(step);
}

void TutorialManager::RemoveStep(const ITutorialStep* step) { std::erase(tutorialSteps, step); }

// If two registered steps share a type, the one added first is found.
ITutorialStep* TutorialManager::StepOf(TutorialType type) const {
  for (ITutorialStep* step : tutorialSteps)
    if (step->Type() == type) return step;
  return nullptr;
}

// The result tells whether the tutorial is still unfinished, not whether a step was switched on: a
// hidden tutorial also returns true.
bool TutorialManager::Start() {
  if (tutorialDone) return false;
  if (!tutorialShow) return true;
  if (ITutorialStep* step = CurrentTutorialStep(); step && step->ActivateWhenInit()) Activate(currentTutorialType);
  return true;
}

// Without a registered step nothing changes, neither in memory nor in the store.
void TutorialManager::Activate(TutorialType type) {
  ITutorialStep* step = StepOf(type);
  if (!step) {
    Log::Warning("Tutorial: no step {} to activate", TutorialTypeName(type));
    return;
  }
  step->SetShown(true);
  step->Activate();
  // Stored after the step's own Activate, so a different current step set from inside that call
  // would be overwritten here.
  TutorialShow(true);
  CurrentTutorialType(type);
}

void TutorialManager::ActivateLater(TutorialType type, float delay) {
  // With no scheduler, or a delay of zero or less, the step is activated at once instead of being
  // lost.
  if (!scheduler || delay <= 0) {
    Activate(type);
    return;
  }
  // The delayed call holds `this`, so it has to run or be dropped while the manager lives.
  scheduler(delay, [this, type] { Activate(type); });
}

void TutorialManager::Deactivate(TutorialType type) {
  ITutorialStep* step = StepOf(type);
  if (!step) {
    Log::Warning("Tutorial: no step {} to deactivate", TutorialTypeName(type));
    return;
  }
  step->SetShown(false);
  step->DeActivate();
  TutorialShow(false);
  // The current step becomes None whichever type was passed, so the old step must be deactivated
  // before the next is activated, not after.
  CurrentTutorialType(TutorialType::None);
}

// Unlike Deactivate, this leaves the current step and the shown flag alone, so the step can come
// back at the next start.
void TutorialManager::Hide(TutorialType type) {
  ITutorialStep* step = StepOf(type);
  if (!step) return;
  step->Hide();
  step->SetShown(false);
}

bool TutorialManager::CanActivate(TutorialType type, bool ignoreCurrentTutorial, bool ignoreTutorialDone) const {
  if (tutorialDone && !ignoreTutorialDone) return false;
  // Here the answer depends on the stored state alone, and no step object is needed. With
  // ignoreCurrentTutorial the registered step decides through CanShow, and a type without a step
  // is refused.
  if (!ignoreCurrentTutorial) return tutorialShow && type == currentTutorialType;
  ITutorialStep* step = StepOf(type);
  return step && step->CanShow();
}

// Touches the store and no members, which lets Complete and the static MarkFinishedInStore share
// it.
void TutorialManager::WriteFinishedKeys() {
  TreeButtonShow(true);
  PowerUpButtonShow(true);
  MoveButtonShow(true);
  TopBannerButtonShow(true);
  WaittingToShowTapToGetMoreTokens(false);
  Store(Upgrade_Booster_Tutorial_Show_Key, false);
  Store(Tutorial_Done_Key, true);
}

void TutorialManager::Complete() {
  WriteFinishedKeys();
  tutorialDone = true;
  // Announced after the flags are stored, so listeners that read them see the finished state.
  ButtonsChanged();
  if (onCompleted) onCompleted();
}

void TutorialManager::Finish() {
  if (ITutorialStep* step = CurrentTutorialStep()) {
    // A shown step gets the full Deactivate; a hidden one only has its object switched off.
    if (tutorialShow) Deactivate(currentTutorialType);
    else step->SetShown(false);
  }
  // Repeated because Deactivate does not run when the step is hidden or has no object.
  TutorialShow(false);
  CurrentTutorialType(TutorialType::None);
  Complete();
  if (!Preferences::Instance().Flush(Preferences::Durability::Full)) Log::Error("Tutorial: the store did not commit");
}

// Leaves the same stored end state as Finish without needing a manager; the members of a living
// one would not follow.
void TutorialManager::MarkFinishedInStore() {
  WriteFinishedKeys();
  Preferences::Instance().SetInt(Tutorial_Show_Key, 0);
  Preferences::Instance().SetInt(Current_Tutorial_Key, static_cast<int32_t>(TutorialType::None));
  if (!Preferences::Instance().Flush(Preferences::Durability::Full)) Log::Error("Tutorial: the store did not commit");
}

void TutorialManager::ButtonsChanged() { events.Dispatch(EventName::On_Button_Show); }

nlohmann::json TutorialManager::DumpSection() const {
  nlohmann::json current = nullptr;
  // Without a current step the dump holds null instead of a name.
  if (currentTutorialType != TutorialType::None) current = std::string(TutorialTypeName(currentTutorialType));
  return {{"done", tutorialDone}, {"current", current}, {"show", tutorialShow}};
}
