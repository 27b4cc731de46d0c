/*
 * Starts and stops an endless scale animation on its owner as the boosters' state changes, and
 * turns a finished video into a timer reset. Start and both booster events lead to Evaluate, which
 * compares the state with the running tween. A click only asks for the video; its completion
 * raises isVideoCompleted, which Update consumes.
 */
#include "boosters/view/PowerUpVideo.h"

#include "boosters/PowerUpManager.h"
#include "core/EventName.h"
#include "core/SectionSettings.h"
#include "economy/IAnalyticsSink.h"
#include "platform/device/Vibration.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "services/AdsGameManager.h"
#include "services/AnalyticsEventName.h"
#include "session/GameEvents.h"

namespace {
constexpr int ClickVibrationMs = 35;
constexpr float PulseScale = 1.05f;
constexpr float PulseStepSeconds = 0.2f;
// An even count of yoyo steps ends at the starting scale: six steps of 0.2 s give three swells in
// 1.2 s, then the pause makes a cycle of 3.2 s.
constexpr int PulseSteps = 6;
constexpr float PulsePauseSeconds = 2.0f;
}  // namespace

void PowerUpVideo::Start() {
  GameEvents::AddListener(EventName::Booster_Remaining_Ready, Callback<>(this, &PowerUpVideo::Evaluate));
  GameEvents::AddListener(EventName::Booster_Remaining_Used, Callback<>(this, &PowerUpVideo::Evaluate));
  // Events sent before the listeners were added went unheard, so the current state is read once.
  Evaluate();
}

void PowerUpVideo::OnDestroy() {
  // A newly made callback equals the one added in Start, having the same target and function.
  GameEvents::RemoveListener(EventName::Booster_Remaining_Ready, Callback<>(this, &PowerUpVideo::Evaluate));
  GameEvents::RemoveListener(EventName::Booster_Remaining_Used, Callback<>(this, &PowerUpVideo::Evaluate));
  if (tween && tween->IsActive()) tween->Kill();
  tween.reset();
}

bool PowerUpVideo::Pulsing() const { return tween && tween->IsActive(); }

void PowerUpVideo::Evaluate() {
  PowerUpManager* boosters = PowerUpManager::Instance();
  if (boosters && boosters->AllPowerupRemaining()) {
    // Either event can come mid-pulse; a second sequence would drive the same scale.
    if (Pulsing()) return;
    GameObject* button = &Owner();
    auto sequence = Tweens::NewSequence(button);
    auto swell = Tweens::ScaleTo(button, PulseScale, PulseStepSeconds);
    swell->SetLoops(PulseSteps, Tween::LoopType::Yoyo);
    sequence->Append(swell);
    sequence->AppendInterval(PulsePauseSeconds);
    sequence->SetLoops(Tween::Endless);
    tween = sequence;
  } else if (Pulsing()) {
    StopPulse();
  }
}

void PowerUpVideo::StopPulse() {
  if (tween && tween->IsActive()) tween->Kill();
  tween.reset();
  // A tween killed mid-swell leaves the button enlarged.
  Owner().Transform().SetLocalScale({1, 1});
}

void PowerUpVideo::OnWatchVideoClick() {
  if (SectionSettings::VibrationsEnable()) Vibration::Vibrate(ClickVibrationMs);
  AdsGameManager* ads = AdsGameManager::Instance;
  if (!ads) return;
  // The component may be destroyed before the video ends, so the callback checks a handle first.
  Handle<PowerUpVideo> self(this);
  // Waits for a video, saying so when none can come; the reward is taken in the next frame.
  ads->WatchRewardedVideo(Callback<>(this,
                                     [self] {
                                       if (self) self->isVideoCompleted = true;
                                     }),
                          Callback<>());
}

void PowerUpVideo::Update() {
  if (!isVideoCompleted) return;
  // Cleared before the reward, so one completion is paid once.
  isVideoCompleted = false;
  if (PowerUpManager* boosters = PowerUpManager::Instance()) boosters->ResetWatchingTimer();
  IAnalyticsSink::Instance().SendLogEvent(AnalyticsEventName::WATCH_VIDEO_RELOAD_BOOSTER_KEY);
}
