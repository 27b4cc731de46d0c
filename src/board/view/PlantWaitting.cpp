/*
 * Counts down a growth on a Timer and tells the tree view when it is over. StartWaitting replaces
 * the running timer, whose handlers then refresh the text and fill and report the end. Endings
 * that come another way (a length of zero or less, a watched video, the board's instantGrowth) are
 * picked up by Update, one per frame.
 */
#include "board/view/PlantWaitting.h"

#include "board/view/BoardView.h"

#include <chrono>
#include <cstdio>

#include "board/view/BoardView.h"
#include "board/view/PlantTreeView.h"
#include "core/Timer.h"
#include "economy/IAnalyticsSink.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/AdsGameManager.h"
#include "services/AnalyticsEventName.h"

// Constructor and destructor are defined here because the header only declares Timer, and
// unique_ptr needs the full type to delete it.
PlantWaitting::PlantWaitting() = default;
PlantWaitting::~PlantWaitting() = default;

void PlantWaitting::StartWaitting(std::string plantTreeKey, int timePlant) {
  StopTimer();
  endsAtOnce = timePlant <= 0;
  if (endsAtOnce) {
    // A countdown of no length would never run: the growth ends at once.
    Timer(KeyPrefix + plantTreeKey, false).Invalidate();
    return;
  }
  timer = std::make_unique<Timer>(KeyPrefix + plantTreeKey, false);
  timer->OnUpdate.push_back(Callback<>(this, &PlantWaitting::OnUpdate));
  timer->OnComplete.push_back(Callback<>(this, &PlantWaitting::OnCompleted));
  timer->ScheduleTimer(std::chrono::duration_cast<Timer::Duration>(std::chrono::seconds(timePlant)));
  // Clears what the previous countdown left on screen until the first OnUpdate.
  if (progressImage) progressImage->SetFillAmount(0);
  if (progressText) progressText->SetText("");
}

// Both pending flags are dropped too, so an ending already raised but not yet handled by Update is
// not reported after the stop.
void PlantWaitting::Stop() {
  StopTimer();
  endsAtOnce = false;
  isVideoCompleted = false;
  Owner().SetActive(false);
}

void PlantWaitting::StopTimer() {
  // The old countdown's handlers must not reach this view any more.
  if (timer) {
    timer->OnUpdate.clear();
    timer->OnComplete.clear();
  }
  timer.reset();
}

// Hours wrap at 24: 90061 seconds is 25 h 1 min 1 s and gives "01:01:01". Negative input shows as
// zero.
std::string PlantWaitting::FormatRemaining(long long seconds) {
  if (seconds < 0) seconds = 0;
  const long long hours = (seconds / 3600) % 24;
  const long long minutes = (seconds / 60) % 60;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds % 60);
  return text;
}

void PlantWaitting::OnUpdate() {
  if (!timer) return;
  // The cast cuts fractions off, so 59.9 seconds left reads "00:00:59".
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(timer->GetTimeLeft()).count();
  if (progressText) progressText->SetText(FormatRemaining(left));
  if (progressImage) progressImage->SetFillAmount(timer->GetPercentage());
}

void PlantWaitting::OnCompleted() {
  if (progressImage) progressImage->SetFillAmount(1);
  if (plantTreeView) plantTreeView->OnPlantProgressCompleted();
}

void PlantWaitting::OnWatchVideoClick() {
  AdsGameManager* ads = AdsGameManager::Instance;
  if (!ads) return;
  // The video may finish after this component is gone; the handle then yields null and the
  // callback does nothing.
  Handle<PlantWaitting> self(this);
  // Waits for a video, saying so when none can come. The completion may come from outside the
  // frame: only raise the flag here.
  ads->WatchRewardedVideo(Callback<>(this,
                                     [self] {
                                       if (PlantWaitting* view = self.Get()) view->isVideoCompleted = true;
                                     }),
                          Callback<>());
}

void PlantWaitting::OnWatchVideoCompleted() {
  IAnalyticsSink::Instance().SendLogEvent(AnalyticsEventName::WATCH_VIDEO_ACCELERATE);
  if (timer) timer->Invalidate();
  if (plantTreeView) plantTreeView->OnPlantProgressCompleted();
}

// Each flag is cleared before its handler runs, so a flag set again during the handler survives to
// the next frame.
void PlantWaitting::Update() {
  if (endsAtOnce) {
    endsAtOnce = false;
    OnCompleted();
    return;
  }
  if (isVideoCompleted) {
    isVideoCompleted = false;
    OnWatchVideoCompleted();
    return;
  }
  if (timer && timer->IsActive() && BoardView::Instance() && BoardView::Instance()->instantGrowth) {
    timer->Invalidate();
    OnCompleted();
  }
}
