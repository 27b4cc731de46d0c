#pragma once
// An in-memory store that keeps apart what was written and what was committed, so a test can
// kill the game at any moment: AfterCrash() is the store as the next start finds it. Like the
// store on disk, it may be flushed from another thread, and FlushPrepared commits the store as it
// was at the last MarkPrepared. A test can hold the commits made on another thread, to kill the
// game while one is in flight.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "platform/prefs/Preferences.h"

class CrashablePreferences : public Preferences {
 public:
  using Value = std::variant<std::string, int32_t, float>;
  using Values = std::map<std::string, Value>;

  std::string GetString(const std::string& key, const std::string& fallback = "") const override {
    return Get<std::string>(key, fallback);
  }
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const override { return Get<int32_t>(key, fallback); }
  float GetFloat(const std::string& key, float fallback = 0.0f) const override { return Get<float>(key, fallback); }
  void SetString(const std::string& key, const std::string& value) override { Write(key, value); }
  void SetInt(const std::string& key, int32_t value) override { Write(key, value); }
  void SetFloat(const std::string& key, float value) override { Write(key, value); }
  bool HasKey(const std::string& key) const override {
    std::lock_guard lock(mutex);
    return written.contains(key);
  }
  void DeleteKey(const std::string& key) override {
    std::lock_guard lock(mutex);
    written.erase(key);
    ++version;
  }
  void DeleteAll() override {
    std::lock_guard lock(mutex);
    written.clear();
    ++version;
  }
  bool Flush(Durability durability = Durability::Full) override {
    std::lock_guard lock(mutex);
    Commit(written, version, durability);
    return true;
  }
  void MarkPrepared() override {
    std::lock_guard lock(mutex);
    prepared = written;
    preparedVersion = version;
  }
  bool FlushPrepared(Durability durability = Durability::Full) override {
    std::unique_lock lock(mutex);
    if (std::this_thread::get_id() != creator) {
      ++waitingCommits;
      changed.notify_all();
      changed.wait(lock, [this] { return !holding; });
      --waitingCommits;
    }
    // A later flush may have committed more already: then it is only made durable.
    if (prepared && preparedVersion > committedVersion) Commit(*prepared, preparedVersion, durability);
    else if (durability == Durability::Full) committedDurability = durability;
    return true;
  }

  // A store holding only what had been committed.
  std::unique_ptr<CrashablePreferences> AfterCrash() const {
    std::lock_guard lock(mutex);
    auto next = std::make_unique<CrashablePreferences>();
    next->written = committed;
    next->committed = committed;
    return next;
  }
  bool Committed(const std::string& key) const {
    std::lock_guard lock(mutex);
    return committed.contains(key);
  }
  // How durable the committed state is (a Full flush with nothing new makes it durable); none
  // before the first commit.
  std::optional<Durability> CommittedDurability() const {
    std::lock_guard lock(mutex);
    return committedDurability;
  }

  // Commits asked for from another thread wait while held.
  void HoldCommits() {
    std::lock_guard lock(mutex);
    holding = true;
  }
  void ReleaseCommits() {
    {
      std::lock_guard lock(mutex);
      holding = false;
    }
    changed.notify_all();
  }
  // Blocks until a commit from another thread waits at the hold.
  void WaitForHeldCommit() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return waitingCommits > 0; });
  }

 private:
  template <typename T>
  T Get(const std::string& key, const T& fallback) const {
    std::lock_guard lock(mutex);
    auto found = written.find(key);
    if (found == written.end()) return fallback;
    const T* typed = std::get_if<T>(&found->second);
    return typed ? *typed : fallback;
  }
  void Write(const std::string& key, Value value) {
    std::lock_guard lock(mutex);
    written[key] = std::move(value);
    ++version;
  }
  // Called with the mutex held.
  void Commit(const Values& values, uint64_t upTo, Durability durability) {
    committed = values;
    committedVersion = upTo;
    committedDurability = durability;
  }

  mutable std::mutex mutex;
  std::condition_variable changed;
  std::thread::id creator = std::this_thread::get_id();
  Values written;
  Values committed;
  std::optional<Values> prepared;
  uint64_t version = 0;  // counts the writes
  uint64_t preparedVersion = 0;
  uint64_t committedVersion = 0;
  std::optional<Durability> committedDurability;
  bool holding = false;
  int waitingCommits = 0;
};
