/*
 * Holds the one store the game uses, in memory until SetInstance puts in another, and gives
 * copying defaults for stores without shared texts of their own.
 */
#include "platform/prefs/Preferences.h"

#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"

namespace {
std::unique_ptr<Preferences>& Current() {
  static std::unique_ptr<Preferences> current = std::make_unique<MemoryPreferences>();
  return current;
}
}  // namespace

Preferences& Preferences::Instance() { return *Current(); }

// The old store is destroyed here, so a reference taken from Instance() before must not be used
// after. Null puts an empty memory store in place, so Instance() still has one to return.
void Preferences::SetInstance(std::unique_ptr<Preferences> store) {
  Current() = store ? std::move(store) : std::make_unique<MemoryPreferences>();
}

std::shared_ptr<const std::string> Preferences::GetSharedString(const std::string& key) const {
  // Tells an unset key, which gives null, from a stored empty text.
  if (!HasKey(key)) return nullptr;
  return std::make_shared<const std::string>(GetString(key));
}

void Preferences::SetSharedString(const std::string& key, std::shared_ptr<const std::string> value) {
  SetString(key, value ? *value : std::string());
}

bool Preferences::Quarantine(const std::string& key, const std::string& value, const std::string& reason) {
  Log::Error("Preferences: this store keeps nothing aside; the value of {} ({}) was: {}", key, reason, value);
  return false;
}
