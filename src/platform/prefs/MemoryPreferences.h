/*
 * Values sit in a map as variants that remember the kind they were set with, and one mutex guards
 * them together with the quarantined entries and the flush count.
 */
#pragma once
// A preferences store that lives only in memory; serves unit tests. Like the store on disk, it
// may be flushed from another thread while the main thread writes.
#include <map>
#include <mutex>
#include <variant>

#include "platform/prefs/PreferenceValue.h"
#include "platform/prefs/Preferences.h"

class MemoryPreferences : public Preferences {
 public:
  using Value = PreferenceValue::Value;

  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void SetInt(const std::string& key, int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Flush(Durability durability = Durability::Full) override;
  bool Quarantine(const std::string& key, const std::string& value, const std::string& reason) override;
  std::vector<QuarantineEntry> Quarantined() const override;

  // Counts FlushPrepared too, since the inherited one ends in Flush.
  int FlushCount() const;

 private:
  // A missing key and a value that cannot be converted both give the default: a text "12" reads as
  // the int 12, a text "abc" as `defaultValue`. The result is a copy, so it stays valid after the
  // lock goes.
  template <typename T>
  T Get(const std::string& key, const T& defaultValue) const {
    std::lock_guard lock(mutex);
    auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    return PreferenceValue::Read<T>(found->second, defaultValue);
  }
  void Set(const std::string& key, Value value);

  mutable std::mutex mutex;
  std::map<std::string, Value> values;
  std::vector<QuarantineEntry> quarantined;
  int flushCount = 0;
};
