/*
 * Keeps at most one owed prize as JSON text under one key: Store overwrites it, and Load checks it
 * but leaves a valid one in place, so whoever grants the prize must call Clear afterwards.
 */
#include "spin/UnclaimedSpinPrize.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace {
void FlushOrLog(const char* what) {
  if (!Preferences::Instance().Flush(Preferences::Durability::Full))
    Log::Error("Wheel prize {}: the store did not commit", what);
}
}  // namespace

void UnclaimedSpinPrize::Store(const Prize& prize) {
  // A gold prize of 1000 is written as {"amount":1000.0,"kind":0}.
  const nlohmann::json record{{"kind", static_cast<int>(prize.kind)}, {"amount", prize.amount}};
  Preferences::Instance().SetString(Key, record.dump());
  FlushOrLog("stored");
}

std::optional<UnclaimedSpinPrize::Prize> UnclaimedSpinPrize::Load() {
  Preferences& store = Preferences::Instance();
  if (!store.HasKey(Key)) return std::nullopt;
  const std::string text = store.GetString(Key);
  // With exceptions turned off, broken text gives a discarded value that is not an object, and so
  // it reaches the deletion below.
  const auto record = nlohmann::json::parse(text, nullptr, false);
  if (record.is_object() && record.contains("kind") && record["kind"].is_number_integer() &&
      record.contains("amount") && record["amount"].is_number()) {
    const auto kind = SpinTypeFromNumber(record["kind"].get<int>());
    const double amount = record["amount"].get<double>();
    // An unknown kind or a negative amount is refused here, before it can reach the wallet.
    if (kind && std::isfinite(amount) && amount >= 0) return Prize{*kind, amount};
  }
  Log::Error("Unreadable unclaimed wheel prize '{}': dropped", text);
  store.DeleteKey(Key);
  return std::nullopt;
}

void UnclaimedSpinPrize::Clear() {
  Preferences::Instance().DeleteKey(Key);
  FlushOrLog("cleared");
}
