#pragma once
// The lucky wheel: which spin is allowed (the state table), the weighted draw, the turn of the
// wheel eased over its time, and the prize of each spin. A free spin is allowed whenever the
// countdown has run out; while it runs, one rewarded video buys one extra spin. The very first
// spin of a player lands on a card. The extra-spin slot makes the wheel ready again at once.
//
// A draw is committed the moment it is made: the countdown, the video and first-spin flags and
// the prize (UnclaimedSpinPrize) are in the store before the wheel starts to turn, so a spin is
// never lost nor repeated by ending the game during the turn. The reward popup's claim grants the
// prize once; one never claimed is granted at the next start.
//
// Stored keys: the countdown "SpinDatatimer" (with its companion keys), "VideoCountKey" (1: the
// video spin of this countdown is still there), "FirstSpin" (1 until the first draw).
#include <optional>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "spin/SpinData.h"
#include "spin/SpinRewardItem.h"
#include "spin/UnclaimedSpinPrize.h"

class GameSession;

class SpinManager {
 public:
  enum class SpinState { Spinning = 0, RemainingWithVideo = 1, RemainingNoVideo = 2, ReadyToSpin = 3 };

  static constexpr const char* Key = "SpinData";
  static constexpr const char* VideoCountKey = "VideoCountKey";
  static constexpr const char* FirstSpinKey = "FirstSpin";

  // The wheel of the running game session, made on first use; null when no game runs.
  static SpinManager* Instance();

  // Rebuilds the state from the store; does not grant an unclaimed prize (GrantUnclaimedPrize).
  SpinManager(SpinData data, GameSession& session);
  ~SpinManager();
  SpinManager(const SpinManager&) = delete;
  SpinManager& operator=(const SpinManager&) = delete;

  // A prize left from an earlier run is granted now; false when none was owed or it must wait
  // (no booster catalogue yet).
  bool GrantUnclaimedPrize();

  // The spin button: draws and starts the turn; false (nothing happens) outside ReadyToSpin or
  // while the wheel turns.
  bool Spin();
  // The video's reward: the extra spin starts in the next Update in which the wheel stands still.
  void OnVideoRewarded() { spinFromVideo = true; }
  // Whether a video spin may be asked for now.
  bool CanSpinFromVideo() const { return !spinning && !spinFromVideo && !spinData.spinItem.empty(); }
  // One frame: a rewarded video's spin starts, the turn moves on.
  void Update(float deltaTime);
  // Back to angle 0 unless the wheel turns.
  void ResetWheel();

  // The reward popup's claim: grants the prize of the last draw once. Returns what was granted.
  std::optional<UnclaimedSpinPrize::Prize> ReceiveSpinValue();
  // The prize the popup should announce, once per finished turn (nothing for the extra spin).
  std::optional<SpinRewardItem> TakeRewardToShow();
  bool HasRewardToShow() const { return rewardToShow.has_value(); }

  SpinState State() const { return spinState; }
  bool Spinning() const { return spinning; }
  // The wheel's rotation in degrees, counter-clockwise (slot i sits i slices clockwise from the
  // top, so angle i * slice brings it under the pointer).
  float Angle() const { return angle; }
  float DisplayAngle() const;  // 0..360
  double TimeLeftSeconds() const;
  // "HH:MM:SS" of the countdown, whole seconds rounded up.
  std::string CountdownText() const;
  bool FirstSpin() const;
  std::optional<SpinType> LastReward() const { return lastReward; }
  const SpinData& Data() const { return spinData; }
  const SpinItem* CurrentSpinItem() const;

  // The draw over the weight-sorted copy: `random01` in 0..1 scales the total weight; the first
  // slot whose weight exceeds what is left wins, the heaviest when none does. Returns the wheel
  // index, or -1 for an empty wheel.
  static int DrawSlot(const std::vector<SpinItem>& slots, float random01);
  // The first card of the sorted copy, or -1.
  static int FirstCardSlot(const std::vector<SpinItem>& slots);
  // i * (360 / n) + circles * 360, the slice an integer.
  static int TargetAngle(int index, int slotCount, int circles);
  static std::string StateName(SpinState state);

 private:
  void Draw(bool fromVideo);
  void ApplyFreeOutcome(SpinType kind);
  void ApplyVideoOutcome(SpinType kind);
  void StartCountdown();
  void CancelCountdown();
  double PrizeAmount(SpinType kind);
  SpinRewardItem RewardFor(const SpinItem& item, double amount) const;
  bool Grant(const UnclaimedSpinPrize::Prize& prize);
  void AdvanceTurn(float deltaTime);
  void FinishTurn();
  void OnTimerCompleted();
  void HookTimer();
  void RegisterAutomation();

  SpinData spinData;
  GameSession& session;
  std::unique_ptr<Timer> timer;
  SpinState spinState = SpinState::ReadyToSpin;
  int currentIndex = -1;
  bool spinFromVideo = false;
  bool spinning = false;
  float angle = 0;
  // The turn in progress.
  float turnStart = 0;
  float turnDelta = 0;
  float turnTarget = 0;
  float turnTime = 0;
  std::optional<SpinRewardItem> drawnReward;  // shown when the turn ends
  std::optional<SpinRewardItem> rewardToShow;
  std::optional<SpinType> lastReward;
};
