/*
 * Connects the step objects to the sequencer for as long as the layer lives, and lends it the
 * layer's timer and completion callback.
 */
#include "tutorial/view/TutorialLayer.h"

#include "core/TaskUtil.h"
#include "platform/scene/GameObject.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/view/TutorialStep.h"
#include "ui/TreeViewManager.h"

void TutorialLayer::Start() {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial) return;
  // Registration comes before the sequencer's Start, which may switch the current step on and can
  // only find registered ones.
  for (TutorialStep* step : tutorialSteps) tutorial->AddStep(step);
  tutorial->SetScheduler(
      [this](float delay, std::function<void()> action) { TaskUtil::Schedule(this, std::move(action), delay); });
  tutorial->SetOnCompleted([this] { OnCompleted(); });
  if (!tutorial->Start()) Owner().SetActive(false);
}

void TutorialLayer::OnDestroy() {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial) return;
  for (TutorialStep* step : tutorialSteps) tutorial->RemoveStep(step);
  // Both callbacks capture this layer, so they must not remain in a sequencer that outlives it.
  tutorial->SetScheduler(nullptr);
  tutorial->SetOnCompleted(nullptr);
}

void TutorialLayer::OnCompleted() {
  if (TreeViewManager::Instance()) TreeViewManager::Instance()->ResetNotificationWhenDoneTutorial();
  Owner().SetActive(false);
}
