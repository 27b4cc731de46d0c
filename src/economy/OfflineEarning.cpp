/*
 * Turns the time between the stored timestamp and now into coins owed, and pays them on request.
 * The constructor restores an uncollected amount; Check adds the latest absence to it, and Collect
 * moves the sum to the wallet. `owed` is the shared state, and Commit mirrors it to the store.
 * Timestamp or balance must be written before Commit, whose flush carries them along with the
 * debt.
 */
#include "economy/OfflineEarning.h"

#include <charconv>
#include <cmath>

#include "boosters/PowerUpManager.h"
#include "core/DecimalText.h"
#include "core/GameConfigManager.h"
#include "core/GameController.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace {
constexpr uint64_t LocalKindBit = uint64_t{1} << 63;
// Keeps the low 62 bits, which drops the kind bit on reading.
constexpr uint64_t TickMask = (uint64_t{1} << 62) - 1;
}  // namespace

OfflineEarning::OfflineEarning(GameController& wallet) : wallet(wallet) {
  ReadOwed();
  RegisterAutomation();
}

OfflineEarning::~OfflineEarning() { StateDump::Unregister("offline"); }

std::string OfflineEarning::EncodeTimestamp(DateTime utc) {
  // With bit 63 set the signed value is negative: 5 ticks become -9223372036854775803, and the
  // mask in DecodeTimestamp gives 5 again.
  const uint64_t bits = static_cast<uint64_t>(utc.ticks) | LocalKindBit;
  return std::to_string(static_cast<int64_t>(bits));
}

std::optional<DateTime> OfflineEarning::DecodeTimestamp(const std::string& text) {
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return DateTime{static_cast<int64_t>(static_cast<uint64_t>(value) & TickMask)};
}

double OfflineEarning::EarningFor(double away, double ratePerSecond, double minimumMinutes) {
  // The second test matters when the minimum is zero or less, where a clock set back would
  // otherwise give a negative earning.
  if (away / 60.0 < minimumMinutes || away <= 0) return 0;
  // 200000 seconds at 2 per second count as 172800 and earn 345600.
  return std::min(away, MaxAwaySeconds) * ratePerSecond;
}

DateTime OfflineEarning::Timestamp() const {
  Preferences& store = Preferences::Instance();
  // With no timestamp the absence measures about zero, so a first start is not paid for time since
  // the epoch.
  if (!store.HasKey(KeyOfflineEarning)) return DateTime::UtcNow();
  const std::string text = store.GetString(KeyOfflineEarning);
  if (auto stored = DecodeTimestamp(text)) return *stored;
  Log::Error("Offline timestamp unreadable: {}", text);
  return DateTime::UtcNow();
}

double OfflineEarning::Check() {
  // Both instants in UTC: the local offset of the two readings cancels out.
  awaySeconds = (DateTime::UtcNow().ticks - Timestamp().ticks) / static_cast<double>(DateTime::TicksPerSecond);
  const PowerUpManager* boosters = PowerUpManager::Instance();
  const double rate = boosters ? boosters->ScareCrowValue() : 0.0;
  lastRate = rate;
  const double earning = EarningFor(awaySeconds, rate, GameConfigManager::Current().timeOfflineEarning);
  // When nothing is earned the timestamp stays as it was, and an amount owed from before is still
  // returned.
  if (earning > 0 && std::isfinite(earning)) {
    owed += earning;
    // Without a fresh timestamp the next Check would pay the same absence again.
    Save();
    Commit("offered");
  }
  return owed;
}

void OfflineEarning::Save() {
  Preferences::Instance().SetString(KeyOfflineEarning, EncodeTimestamp(DateTime::UtcNow()));
}

double OfflineEarning::Collect(int times) {
  if (owed <= 0) return 0;
  const double paid = owed * times;
  // Cleared before Commit, which then deletes the stored amount in the flush that carries the new
  // balance.
  owed = 0;
  wallet.AddCoin(paid);
  wallet.SetCoin();
  Commit("collected");
  return paid;
}

void OfflineEarning::ReadOwed() {
  Preferences& store = Preferences::Instance();
  if (!store.HasKey(KeyOfflineEarningOwed)) return;
  const std::string text = store.GetString(KeyOfflineEarningOwed);
  auto value = DecimalText::Parse(text);
  if (!value || !std::isfinite(*value) || *value < 0) {
    Log::Error("Offline earning owed unreadable: {}", text);
    return;
  }
  owed = *value;
}

void OfflineEarning::Commit(const char* what) {
  Preferences& store = Preferences::Instance();
  // No debt is stored as a missing key, which ReadOwed takes as 0.
  if (owed > 0) store.SetString(KeyOfflineEarningOwed, DecimalText::ToGeneral(owed));
  else store.DeleteKey(KeyOfflineEarningOwed);
  if (!store.Flush(Preferences::Durability::Full)) Log::Error("Offline earning {}: the store did not commit", what);
}

void OfflineEarning::RegisterAutomation() {
  StateDump::Register("offline", [this] { return nlohmann::json{{"pending", owed}, {"awaySeconds", awaySeconds}}; });
}
