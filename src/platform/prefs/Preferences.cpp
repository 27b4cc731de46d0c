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

void Preferences::SetInstance(std::unique_ptr<Preferences> store) {
  Current() = store ? std::move(store) : std::make_unique<MemoryPreferences>();
}

bool Preferences::Quarantine(const std::string& key, const std::string& value, const std::string& reason) {
  Log::Error("Preferences: this store keeps nothing aside; the value of {} ({}) was: {}", key, reason, value);
  return false;
}
