#include "platform/prefs/Preferences.h"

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
