#pragma once
// The first-run tutorial's sequencer: the current step, whether it shows, whether the tutorial is
// done, and the flags that let the tab bar's buttons and the settings button be pressed. Every
// change is stored at once. The step objects of the tutorial layer register themselves; the
// sequencer switches them on and off and answers whether a step is the one showing. Owned by the
// game session.
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "tutorial/ITutorialStep.h"
#include "tutorial/TutorialType.h"

class EventBus;

class TutorialManager {
 public:
  static constexpr const char* Tutorial_Done_Key = "Tutorial_Done_Key";
  static constexpr const char* Current_Tutorial_Key = "Current_Tutorial_Key";
  static constexpr const char* Tutorial_Show_Key = "Tutorial_Show_Key";
  static constexpr const char* Watting_To_Show_Tap_To_Get_More_Token_Key = "Watting_To_Show_Tap_To_Get_More_Token_Key";
  static constexpr const char* Tree_Button_Show_Key = "Tree_Button_Show_Key";
  static constexpr const char* PowerUp_Button_Show_Key = "PowerUp_Button_Show_Key";
  static constexpr const char* Move_Button_Show_Key = "Move_Button_Show_Key";
  static constexpr const char* Top_Banner_Button_Show_Key = "Top_Banner_Button_Show_Key";
  static constexpr const char* Tap_To_Active_Booster_Show_Key = "Tap_To_Active_Booster_Show_Key";
  static constexpr const char* Upgrade_Booster_Tutorial_Show_Key = "Upgrade_Booster_Tutorial_Show_Key";

  // Runs `action` after `delay` seconds of frame time (the tutorial layer hosts it).
  using Scheduler = std::function<void(float delay, std::function<void()> action)>;

  // The sequencer of the running game session; null when none runs.
  static TutorialManager* Instance();

  // Reads the stored position; registers the dump's "tutorial" section.
  explicit TutorialManager(EventBus& events);
  ~TutorialManager();
  TutorialManager(const TutorialManager&) = delete;
  TutorialManager& operator=(const TutorialManager&) = delete;

  bool TutorialDone() const { return tutorialDone; }
  void TutorialDone(bool done);
  TutorialType CurrentTutorialType() const { return currentTutorialType; }
  void CurrentTutorialType(TutorialType type);
  bool TutorialShow() const { return tutorialShow; }
  void TutorialShow(bool show);

  // Read and written straight in the store on every access.
  static bool WaittingToShowTapToGetMoreTokens();
  static void WaittingToShowTapToGetMoreTokens(bool waiting);
  static bool TreeButtonShow();
  static void TreeButtonShow(bool show);
  static bool PowerUpButtonShow();
  static void PowerUpButtonShow(bool show);
  static bool MoveButtonShow();
  static void MoveButtonShow(bool show);
  static bool TopBannerButtonShow();
  static void TopBannerButtonShow(bool show);

  // The step objects, registered while they live.
  void AddStep(ITutorialStep* step);
  void RemoveStep(const ITutorialStep* step);
  ITutorialStep* StepOf(TutorialType type) const;
  ITutorialStep* CurrentTutorialStep() const { return StepOf(currentTutorialType); }

  // The layer has started: switches the current step on again when it was showing. False when
  // the tutorial is done (the layer switches itself off).
  bool Start();
  void Activate(TutorialType type);
  // Activates `type` after `delay` seconds (at once without a scheduler).
  void ActivateLater(TutorialType type, float delay);
  void Deactivate(TutorialType type);
  void CompletedCurrentStep() { Deactivate(currentTutorialType); }
  // Switches the step off on screen; it stays current and can be shown again.
  void Hide(TutorialType type);
  bool CanActivate(TutorialType type, bool ignoreCurrentTutorial, bool ignoreTutorialDone) const;

  // The end of the tutorial: every button may be pressed, the last step's key is cleared and the
  // tutorial is done; then `onCompleted` runs (the layer's part). "On_Button_Show" tells the menus.
  void Complete();
  // Ends the tutorial wherever it stands (the developer's shortcut): the current step goes first.
  void Finish();
  // The same, written straight to the store before any game runs; flushed durably.
  static void MarkFinishedInStore();

  void SetScheduler(Scheduler value) { scheduler = std::move(value); }
  void SetOnCompleted(std::function<void()> value) { onCompleted = std::move(value); }
  // Tells the menus to re-read the button flags.
  void ButtonsChanged();

  nlohmann::json DumpSection() const;

 private:
  static void WriteFinishedKeys();

  EventBus& events;
  bool tutorialDone = false;
  TutorialType currentTutorialType = TutorialType::None;
  bool tutorialShow = false;
  std::vector<ITutorialStep*> tutorialSteps;
  Scheduler scheduler;
  std::function<void()> onCompleted;
};
