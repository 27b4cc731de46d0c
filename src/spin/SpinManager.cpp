/*
 * Decides a spin's outcome first and animates it afterwards. Spin, or Update after a rewarded
 * video, calls Draw, which changes the state, stores the prize and sets up the turn; Update then
 * moves the angle until FinishTurn releases the reward for the popup. Claims and leftover prizes
 * both pay through Grant, and the stored record alone says what is owed. While `spinning` is true,
 * `spinState` already holds what applies after the turn, so callers have to look at both.
 */
#include "spin/SpinManager.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/format.h>

#include "boosters/AbstractPowerup.h"
#include "boosters/PowerUpManager.h"
#include "core/EventName.h"
#include "core/GameController.h"
#include "core/StringExtension.h"
#include "economy/LevelManager.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "session/GameSession.h"

namespace {
constexpr const char* DumpSection = "spin";

std::string TimerKey() { return std::string(SpinManager::Key) + "timer"; }

// Slot indices ordered by weight, ascending; equal weights keep the wheel order.
std::vector<int> SortedByWeight(const std::vector<SpinItem>& slots) {
  std::vector<int> order(slots.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return slots[a].weight < slots[b].weight; });
  return order;
}

// Empty for gold, cards and the extra spin. PrizeAmount and Grant dereference the result in their
// default branches, so a new booster kind needs a case here and any other new kind needs its own
// case there.
std::optional<PowerUpType> BoosterOf(SpinType kind) {
  switch (kind) {
    case SpinType::ActiveMiracleRain: return PowerUpType::GoldRain;
    case SpinType::ActiveBeLikeBee: return PowerUpType::GhostFarmer;
    case SpinType::ActiveAntiBug: return PowerUpType::CriticalBoost;
    default: return std::nullopt;
  }
}

void FlushOrLog() {
  if (!Preferences::Instance().Flush(Preferences::Durability::Full)) Log::Error("Wheel: the store did not commit");
}
}  // namespace

SpinManager::SpinManager(SpinData data, GameSession& session) : spinData(std::move(data)), session(session) {
  timer = std::make_unique<Timer>(TimerKey(), false);
  HookTimer();
  // The state is not stored itself: it follows from the countdown and the video flag. A missing
  // flag counts as 1, the video still being available.
  if (timer->IsActive())
    spinState = Preferences::Instance().GetInt(VideoCountKey, 1) == 1 ? SpinState::RemainingWithVideo
                                                                      : SpinState::RemainingNoVideo;
  else spinState = SpinState::ReadyToSpin;
  RegisterAutomation();
}

// The registered dump callback captures `this`, so it must not outlive the wheel.
SpinManager::~SpinManager() { StateDump::Unregister(DumpSection); }

// The hook belongs to one Timer object, so it has to be set again whenever StartCountdown replaces
// the timer.
void SpinManager::HookTimer() { timer->OnComplete.push_back(Callback<>(this, &SpinManager::OnTimerCompleted)); }

void SpinManager::OnTimerCompleted() { spinState = SpinState::ReadyToSpin; }

bool SpinManager::GrantUnclaimedPrize() {
  const auto prize = UnclaimedSpinPrize::Load();
  if (!prize) return false;
  Log::Info("Granting the unclaimed wheel prize {}", SpinTypeName(prize->kind));
  return Grant(*prize);
}

// A video spin already waiting for its frame also blocks the button, so the two cannot both draw.
bool SpinManager::Spin() {
  if (spinState != SpinState::ReadyToSpin || spinning || spinFromVideo || spinData.spinItem.empty()) return false;
  Draw(false);
  return true;
}

void SpinManager::Update(float deltaTime) {
  if (spinFromVideo && !spinning) {
    // Cleared before the draw so that one video gives one spin. On a wheel without slots the
    // request is dropped.
    spinFromVideo = false;
    if (!spinData.spinItem.empty()) Draw(true);
  }
  if (spinning) AdvanceTurn(deltaTime);
}

void SpinManager::ResetWheel() {
  if (!spinning) angle = 0;
}

// Weights {5, 1, 4} are visited as slots 1, 2, 0. With random01 = 0.5 the remainder starts at 5:
// slot 1 leaves 4, slot 2 does not exceed 4 and leaves 0, and slot 0 wins. The strict comparison
// passes over slots of weight 0 even when random01 is 0.
int SpinManager::DrawSlot(const std::vector<SpinItem>& slots, float random01) {
  if (slots.empty()) return -1;
  const std::vector<int> order = SortedByWeight(slots);
  double total = 0;
  for (int index : order) total += slots[index].weight;
  double left = std::clamp(random01, 0.0f, 1.0f) * total;
  for (int index : order) {
    if (slots[index].weight > left) return index;
    left -= slots[index].weight;
  }
  // Reached when random01 is 1, since the last weight then equals the remainder, and when all the
  // weights are 0.
  return order.back();
}

// Among several cards the one with the lowest weight is taken, and the earlier on the wheel if
// those are equal.
int SpinManager::FirstCardSlot(const std::vector<SpinItem>& slots) {
  for (int index : SortedByWeight(slots))
    if (slots[index].type == SpinType::CollectCard) return index;
  return -1;
}

int SpinManager::TargetAngle(int index, int slotCount, int circles) {
  if (slotCount <= 0) return circles * 360;
  // Slot 2 of 6 with 3 circles gives 2 * 60 + 1080 = 1200 degrees.
  return index * (360 / slotCount) + circles * 360;
}

bool SpinManager::FirstSpin() const { return Preferences::Instance().GetInt(FirstSpinKey, 1) == 1; }

// Needs at least one slot; both callers check that before they call.
void SpinManager::Draw(bool fromVideo) {
  // A prize still owed (its popup never came) is granted before the next one takes its place.
  GrantUnclaimedPrize();
  const std::vector<SpinItem>& slots = spinData.spinItem;
  int index = -1;
  if (FirstSpin()) {
    index = FirstCardSlot(slots);
    if (index < 0) Log::Error("The wheel has no card slot for the first spin: drawn by weight");
    // Cleared even if no card slot was found. The flush that follows the outcome below commits it
    // along with the rest.
    Preferences::Instance().SetInt(FirstSpinKey, 0);
  }
  if (index < 0) index = DrawSlot(slots, Random::Value());
  currentIndex = index;
  const SpinItem& item = slots[index];

  // Fixed at the draw and kept in both the record and the popup's reward, so a level reached
  // during the turn does not change what is paid.
  const double amount = PrizeAmount(item.type);
  if (fromVideo) ApplyVideoOutcome(item.type);
  else ApplyFreeOutcome(item.type);
  // The extra spin has already acted through the state and leaves nothing to claim. It writes no
  // record and therefore needs a flush of its own.
  if (item.type == SpinType::AddenSpin) {
    drawnReward.reset();
    FlushOrLog();
  } else {
    drawnReward = RewardFor(item, amount);
    UnclaimedSpinPrize::Store({item.type, amount});  // flushes the outcome with it
  }

  spinning = true;
  // The start is folded into one circle, so earlier turns do not add up and the picture does not
  // jump. After a stop at 1200 the turn starts from 120; a target of 1140 then means a turn of
  // 1020 degrees.
  turnStart = DisplayAngle();
  turnTarget = static_cast<float>(TargetAngle(index, static_cast<int>(slots.size()), spinData.circleSpin));
  turnDelta = turnTarget - turnStart;
  turnTime = 0;
}

void SpinManager::ApplyFreeOutcome(SpinType kind) {
  if (kind == SpinType::AddenSpin) {
    CancelCountdown();
    spinState = SpinState::ReadyToSpin;
  } else {
    StartCountdown();
    spinState = SpinState::RemainingWithVideo;
  }
  // A new countdown comes with its video spin unused.
  Preferences::Instance().SetInt(VideoCountKey, 1);
}

// A video spin leaves the running countdown alone, except that the extra-spin slot cancels it and
// gives the video back.
void SpinManager::ApplyVideoOutcome(SpinType kind) {
  if (kind == SpinType::AddenSpin) {
    CancelCountdown();
    spinState = SpinState::ReadyToSpin;
    Preferences::Instance().SetInt(VideoCountKey, 1);
    return;
  }
  // The countdown may have run out before this draw. The state then stays ready, because no
  // further completion would come to end a waiting state.
  if (spinState != SpinState::ReadyToSpin) spinState = SpinState::RemainingNoVideo;
  Preferences::Instance().SetInt(VideoCountKey, 0);
}

void SpinManager::StartCountdown() {
  timer = std::make_unique<Timer>(TimerKey(), true);
  // Hooked before it is scheduled, so that no completion can be missed.
  HookTimer();
  timer->ScheduleTimer(std::chrono::seconds(spinData.timeToSpin));
}

void SpinManager::CancelCountdown() {
  if (timer) timer->Invalidate();
}

// The unit depends on the kind: coins, relics or booster seconds. With a share of 0.5, a level
// target of 2000 pays 1000 coins. A booster that cannot be found gives 0, which affects only the
// text shown, as Grant activates by kind and does not read the amount.
double SpinManager::PrizeAmount(SpinType kind) {
  switch (kind) {
    case SpinType::Gold: return std::round(spinData.goldLevelShare * session.Level().CurrentLevel().MaxOxigen());
    case SpinType::CollectCard: return spinData.cardRelics;
    case SpinType::AddenSpin: return 0;
    default: {
      PowerUpManager* boosters = session.Boosters();
      AbstractPowerup* booster = boosters ? boosters->GetPowerup(*BoosterOf(kind)) : nullptr;
      return booster ? booster->ActivedTime() : 0;
    }
  }
}

SpinRewardItem SpinManager::RewardFor(const SpinItem& item, double amount) const {
  SpinRewardItem reward;
  reward.rewardType = item.type;
  reward.rewardImage = item.rewardImage;
  reward.rewardTittle = item.rewardTittle;
  reward.amount = amount;
  // "{0}" in a description stands for what the prize pays.
  reward.rewardDescription = item.rewardDescription;
  const std::string shown =
      item.type == SpinType::Gold ? StringExtension::ToCurrency(amount) : fmt::format("{}", amount);
  // Only the first placeholder is replaced, its 3 characters by the amount; a text without one
  // stays as it is.
  if (auto at = reward.rewardDescription.find("{0}"); at != std::string::npos)
    reward.rewardDescription.replace(at, 3, shown);
  return reward;
}

// The angle is set before the time is added, so a turn begins at the curve's value for 0. With 3
// seconds and frames of 1 second it reads the curve at 0, 1/3 and 2/3, and the fourth call
// finishes. A duration of 0 finishes at once without dividing by it.
void SpinManager::AdvanceTurn(float deltaTime) {
  const float duration = spinData.spinTime;
  if (turnTime < duration) {
    angle = turnStart + turnDelta * spinData.animationCurve.Evaluate(turnTime / duration);
    turnTime += deltaTime;
    return;
  }
  FinishTurn();
}

void SpinManager::FinishTurn() {
  // Set to the exact target, whatever value the curve ends on.
  angle = turnTarget;
  spinning = false;
  if (currentIndex >= 0) lastReward = spinData.spinItem[currentIndex].type;
  rewardToShow = drawnReward;
  drawnReward.reset();
  // Sent last, so that listeners find the wheel at rest and the reward ready to take.
  session.Events().Dispatch(EventName::On_Spin_Finished);
}

std::optional<SpinRewardItem> SpinManager::TakeRewardToShow() {
  auto reward = rewardToShow;
  rewardToShow.reset();
  return reward;
}

std::optional<UnclaimedSpinPrize::Prize> SpinManager::ReceiveSpinValue() {
  const auto prize = UnclaimedSpinPrize::Load();
  if (!prize) return std::nullopt;  // claimed already
  // A failed grant leaves the record in the store, so a later claim or start can try again.
  if (!Grant(*prize)) return std::nullopt;
  return prize;
}

// Returns true once the record is cleared. The early return for a missing booster skips that step,
// which keeps the prize owed.
bool SpinManager::Grant(const UnclaimedSpinPrize::Prize& prize) {
  GameController& wallet = session.Wallet();
  switch (prize.kind) {
    case SpinType::Gold:
      wallet.AddCoin(prize.amount);
      wallet.Save();
      break;
    case SpinType::CollectCard:
      wallet.AddRelics(prize.amount);
      wallet.Save();
      break;
    case SpinType::AddenSpin: break;  // acted when drawn
    default: {
      PowerUpManager* boosters = session.Boosters();
      AbstractPowerup* booster = boosters ? boosters->GetPowerup(*BoosterOf(prize.kind)) : nullptr;
      if (!booster) {
        Log::Error("Wheel prize {} waits: no booster catalogue", SpinTypeName(prize.kind));
        return false;
      }
      booster->ActivateWithoutRecharge();
    }
  }
  UnclaimedSpinPrize::Clear();  // one durable commit with what it granted
  return true;
}

float SpinManager::DisplayAngle() const {
  const float shown = std::fmod(angle, 360.0f);
  // fmod keeps the sign of the angle, so -30 becomes 330.
  return shown < 0 ? shown + 360.0f : shown;
}

double SpinManager::TimeLeftSeconds() const { return AbstractPowerup::SecondsLeft(timer.get()); }

std::string SpinManager::CountdownText() const {
  // The small offset keeps rounding noise from adding a second: 20.0000000001 shows as 20, not 21.
  // A total of 3725 prints as 01:02:05.
  const long total = std::max(0L, static_cast<long>(std::ceil(TimeLeftSeconds() - 1e-9)));
  return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

const SpinItem* SpinManager::CurrentSpinItem() const {
  // Points into the wheel's own slot list, so it is valid only as long as this object. Null until
  // the first draw.
  return currentIndex >= 0 ? &spinData.spinItem[currentIndex] : nullptr;
}

std::string SpinManager::StateName(SpinState state) {
  switch (state) {
    case SpinState::Spinning: return "Spinning";
    case SpinState::RemainingWithVideo: return "RemainingWithVideo";
    case SpinState::RemainingNoVideo: return "RemainingNoVideo";
    case SpinState::ReadyToSpin: return "ReadyToSpin";
  }
  return "ReadyToSpin";
}

// The values are read when a dump is taken. `spinState` is never set to Spinning here, which is
// why the turn is reported separately.
void SpinManager::RegisterAutomation() {
  StateDump::Register(DumpSection, [this] {
    return nlohmann::json{{"state", StateName(spinState)},
                          {"spinning", spinning},
                          {"angle", DisplayAngle()},
                          {"timeLeft", TimeLeftSeconds()},
                          {"firstSpin", FirstSpin()},
                          {"lastReward", lastReward ? nlohmann::json(std::string(SpinTypeName(*lastReward)))
                                                    : nlohmann::json(nullptr)}};
  });
}
