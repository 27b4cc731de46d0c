/*
 * Keeps a map of rewards due by key and mirrors it to the store as one JSON document. Owe enters a
 * debt, Pay takes pieces off it, Paid drops it, and PayOutstanding settles what the constructor
 * read back. Each change to the map is followed by Write; only PayOutstanding flushes, so the
 * other paths rely on the caller's commit.
 */
#include "economy/OwedRewards.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace {
constexpr const char* CoinsName = "coins";
constexpr const char* RelicsName = "relics";
}  // namespace

OwedRewards::OwedRewards(GameController& wallet) : wallet(wallet) { Read(); }

void OwedRewards::Read() {
  const std::string text = Preferences::Instance().GetString(Key, "");
  if (text.empty()) return;
  // Parsing without exceptions gives a discarded value for broken text, which fails the object
  // test below.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) {
    Log::Error("Owed rewards unreadable: nothing is owed");
    return;
  }
  for (const auto& [key, entry] : document.items()) {
    // The order matters: `contains` comes before each lookup, because indexing a const object with
    // a missing key is undefined.
    const bool readable = entry.is_object() && entry.contains("currency") && entry["currency"].is_string() &&
                          entry.contains("amount") && entry["amount"].is_number();
    const double amount = readable ? entry["amount"].get<double>() : -1;
    const std::string currency = readable ? entry["currency"].get<std::string>() : "";
    // One bad entry does not cost the others. The skipped one leaves the store at the next Write,
    // which saves only the map.
    if (!readable || !std::isfinite(amount) || amount < 0 || (currency != CoinsName && currency != RelicsName)) {
      Log::Error("Owed reward {} unreadable: skipped", key);
      continue;
    }
    owed[key] = Debt{currency == RelicsName ? Currency::Relics : Currency::Coins, amount};
  }
}

void OwedRewards::Write() const {
  // An empty map removes the key instead of storing an empty object.
  if (owed.empty()) {
    Preferences::Instance().DeleteKey(Key);
    return;
  }
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, debt] : owed)
    document[key] = {{"currency", debt.currency == Currency::Relics ? RelicsName : CoinsName}, {"amount", debt.amount}};
  Preferences::Instance().SetString(Key, document.dump());
}

void OwedRewards::Owe(const std::string& key, Currency currency, double amount) {
  // JSON has no NaN or infinity; such an amount would be saved as null and skipped on the next
  // read.
  if (!std::isfinite(amount) || amount < 0) {
    Log::Error("Owed reward {} refused: {} is not an amount", key, amount);
    return;
  }
  owed[key] = Debt{currency, amount};
  Write();
}

double OwedRewards::Owed(const std::string& key) const {
  auto found = owed.find(key);
  return found == owed.end() ? 0.0 : found->second.amount;
}

// Changes only the wallet; the caller reduces or clears the debt and calls Write.
void OwedRewards::Credit(const Debt& debt, double amount) {
  // The balance is written with the debt it came from: no commit can hold one without the other.
  if (debt.currency == Currency::Relics) {
    wallet.AddRelics(amount);
    wallet.SetRelics();
  } else {
    wallet.AddCoin(amount);
    wallet.SetCoin();
  }
}

void OwedRewards::Pay(const std::string& key, double amount) {
  auto found = owed.find(key);
  if (found == owed.end() || !std::isfinite(amount) || amount <= 0) return;
  Debt& debt = found->second;
  // A debt of 10 paid in pieces of 4 credits 4, 4 and then 2.
  const double piece = std::min(amount, debt.amount);
  Credit(debt, piece);
  debt.amount -= piece;
  // The erase ends the life of `debt`, so nothing may use it after this.
  if (debt.amount <= 0) owed.erase(found);
  Write();
}

void OwedRewards::Paid(const std::string& key) {
  if (owed.erase(key) > 0) Write();
}

void OwedRewards::PayOutstanding() {
  if (owed.empty()) return;
  for (const auto& [key, debt] : owed) {
    Log::Info("Paying the owed reward {}: {}", key, debt.amount);
    Credit(debt, debt.amount);
  }
  // Cleared only after the loop that reads it, and before Write and the flush; otherwise the
  // committed debts would be paid again at the next start.
  owed.clear();
  Write();
  if (!Preferences::Instance().Flush(Preferences::Durability::Full))
    Log::Error("Owed rewards: the store did not commit");
}
