#pragma once
// An in-memory store that keeps apart what was written and what was committed, so a test can
// kill the game at any moment: AfterCrash() is the store as the next start finds it.
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/prefs/Preferences.h"

class CrashablePreferences : public Preferences {
 public:
  using Value = std::variant<std::string, int32_t, float>;

  std::string GetString(const std::string& key, const std::string& fallback = "") const override {
    return Get<std::string>(key, fallback);
  }
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const override { return Get<int32_t>(key, fallback); }
  float GetFloat(const std::string& key, float fallback = 0.0f) const override { return Get<float>(key, fallback); }
  void SetString(const std::string& key, const std::string& value) override { written[key] = value; }
  void SetInt(const std::string& key, int32_t value) override { written[key] = value; }
  void SetFloat(const std::string& key, float value) override { written[key] = value; }
  bool HasKey(const std::string& key) const override { return written.contains(key); }
  void DeleteKey(const std::string& key) override { written.erase(key); }
  void DeleteAll() override { written.clear(); }
  bool Flush(Durability = Durability::Full) override {
    committed = written;
    return true;
  }

  // A store holding only what had been committed.
  std::unique_ptr<CrashablePreferences> AfterCrash() const {
    auto next = std::make_unique<CrashablePreferences>();
    next->written = committed;
    next->committed = committed;
    return next;
  }
  bool Committed(const std::string& key) const { return committed.contains(key); }

 private:
  template <typename T>
  T Get(const std::string& key, const T& fallback) const {
    auto found = written.find(key);
    if (found == written.end()) return fallback;
    const T* typed = std::get_if<T>(&found->second);
    return typed ? *typed : fallback;
  }

  std::map<std::string, Value> written;
  std::map<std::string, Value> committed;
};
