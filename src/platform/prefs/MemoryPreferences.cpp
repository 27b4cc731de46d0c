/*
 * Typed getters and setters go through Get and Set, which reach the one map under the mutex, so a
 * write is visible to the next read without a flush.
 */
#include "platform/prefs/MemoryPreferences.h"

#include <cmath>

#include "platform/log/Log.h"

std::string MemoryPreferences::GetString(const std::string& key, const std::string& defaultValue) const {
  return Get<std::string>(key, defaultValue);
}
int32_t MemoryPreferences::GetInt(const std::string& key, int32_t defaultValue) const {
  return Get<int32_t>(key, defaultValue);
}
float MemoryPreferences::GetFloat(const std::string& key, float defaultValue) const {
  return Get<float>(key, defaultValue);
}
void MemoryPreferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }
void MemoryPreferences::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void MemoryPreferences::SetFloat(const std::string& key, float value) {
  // Refused like the store on disk does, so tests on this store see what the game sees.
  if (std::isnan(value)) {
    Log::Error("Preferences: refused to store NaN under {}", key);
    return;
  }
  Set(key, value);
}
// Takes the lock itself, and the mutex is not recursive, so no caller may hold it. The new value
// replaces the old one whatever its kind: an int 5 set over a text "5" leaves an int.
void MemoryPreferences::Set(const std::string& key, Value value) {
  std::lock_guard lock(mutex);
  values[key] = std::move(value);
}
bool MemoryPreferences::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex);
  return values.contains(key);
}
void MemoryPreferences::DeleteKey(const std::string& key) {
  std::lock_guard lock(mutex);
  values.erase(key);
}
// Entries set aside and the flush count survive this; only the values go.
void MemoryPreferences::DeleteAll() {
  std::lock_guard lock(mutex);
  values.clear();
}
// There is nothing to write out, so a flush succeeds and is only counted; the durability makes no
// difference.
bool MemoryPreferences::Flush(Durability) {
  std::lock_guard lock(mutex);
  ++flushCount;
  return true;
}
bool MemoryPreferences::Quarantine(const std::string& key, const std::string& value, const std::string& reason) {
  std::lock_guard lock(mutex);
  quarantined.push_back({key, value, reason, ""});
  return true;
}

std::vector<Preferences::QuarantineEntry> MemoryPreferences::Quarantined() const {
  std::lock_guard lock(mutex);
  return quarantined;
}

int MemoryPreferences::FlushCount() const {
  std::lock_guard lock(mutex);
  return flushCount;
}
