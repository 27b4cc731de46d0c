#pragma once
// The preferences store on disk: one SQLite file, prefs.sqlite3, in WAL mode.
//
// Values live in memory, texts shared between the store, its flushes and readers that keep a
// large one (GetSharedString), so a document is held once; writes only mark their key as
// changed. Flush commits every change since the last flush (including a DeleteAll) in one
// transaction, so a kill at any moment leaves the last flushed state whole. The game writes on
// the main thread; a Flush may come from another (a phone's pause): it commits the changes made
// before it began, and later ones stay pending.
//
// The file can be read with the sqlite3 tool; its schema is fixed:
//   CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,
//                      type TEXT NOT NULL CHECK(type IN ('string','int','float')),
//                      value NOT NULL);
// Values the game could not use are kept beside it, made when the first one is kept:
//   CREATE TABLE quarantine(key TEXT NOT NULL, value, reason TEXT NOT NULL, time TEXT NOT NULL);
// A row whose value does not have its declared kind (an 'int' holding 'abc', a blob, an int past
// 32 bits) is moved there when the store opens; the rest of the store loads.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/prefs/PreferenceValue.h"
#include "platform/prefs/Preferences.h"

struct sqlite3;

class SqlitePreferences : public Preferences {
 public:
  using Value = PreferenceValue::Value;
  static constexpr const char* FileName = "prefs.sqlite3";

  // Opens or creates prefs.sqlite3 in the data folder `path` (a path ending in ".sqlite3" names
  // the file itself). A file that is not a usable store (not a database, damaged, empty, a
  // foreign schema, failing SQLite's integrity_check) is moved aside under prefs.sqlite3.corrupt-YYYYMMDD-HHMMSS (UTC),
  // its -wal and -shm files beside it under the same name, never deleted and never overwriting an earlier one, and a
  // fresh store is started. Returns nullptr (with a logged error, also put in *error) when the store cannot be written:
  // the folder cannot be created or written, the file is read-only or locked.
  static std::unique_ptr<SqlitePreferences> Open(const std::string& path, std::string* error = nullptr);

  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
  void SetString(const std::string& key, const std::string& value) override;
  std::shared_ptr<const std::string> GetSharedString(const std::string& key) const override;
  void SetSharedString(const std::string& key, std::shared_ptr<const std::string> value) override;
  void SetInt(const std::string& key, int32_t value) override;
  // NaN cannot be stored (SQLite turns it into NULL); it is refused with an error in the log.
  void SetFloat(const std::string& key, float value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  // Full: synchronous=FULL, durable against power loss (and makes earlier Normal flushes
  // durable too). Normal: synchronous=NORMAL, survives a crash of the app. On failure nothing is
  // committed, the changes stay pending for the next flush, the error is logged and false returned.
  bool Flush(Durability durability = Durability::Full) override;
  void MarkPrepared() override;
  bool FlushPrepared(Durability durability = Durability::Full) override;

  bool Quarantine(const std::string& key, const std::string& value, const std::string& reason) override;
  std::vector<QuarantineEntry> Quarantined() const override;

  // Where a store file that cannot be used is set aside: it and its -wal and -shm are renamed to
  // <file>.corrupt-YYYYMMDD-HHMMSS (UTC), never overwriting an earlier one, and the reason is
  // logged. False when it cannot be moved. Open then starts a fresh store in its place.
  static bool SetAsideDamagedStore(const std::string& filePath, const std::string& reason);

  const std::string& FilePath() const { return filePath; }
  bool HasPendingChanges() const;

 private:
  struct Statements;
  struct PendingChanges;

  SqlitePreferences(sqlite3* database, std::unique_ptr<Statements> statements, std::string filePath,
                    std::map<std::string, Value> values);

  // A value as held: a text is shared, never copied, by a flush's snapshot and by its readers.
  using Text = std::shared_ptr<const std::string>;
  using Held = std::variant<Text, int32_t, float>;
  static Held ToHeld(Value value);
  static Value ToValue(const Held& held);

  template <typename T>
  T Get(const std::string& key, const T& defaultValue) const {
    std::lock_guard lock(stateMutex);
    auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    if constexpr (std::is_same_v<T, std::string>)
      if (const Text* text = std::get_if<Text>(&found->second)) return **text;
    return PreferenceValue::Read<T>(ToValue(found->second), defaultValue);
  }
  void Set(const std::string& key, Held value);
  void MarkChanged(const std::string& key);
  PendingChanges TakeSnapshot() const;
  void ForgetCommitted(const PendingChanges& committed);
  bool SetSynchronous(Durability durability);
  bool WriteChanges(const PendingChanges& pending);
  bool Commit(const PendingChanges& pending, Durability durability);
  bool SyncEarlierCommits();

  // Held by a flush from start to end: one at a time on the connection. Taken before stateMutex.
  mutable std::mutex commitMutex;
  sqlite3* database;
  std::unique_ptr<Statements> statements;
  std::string filePath;
  bool unsyncedCommits = false;  // a Normal flush was committed since the last Full one
  int synchronousMode = -1;      // the PRAGMA synchronous value set on the connection

  // Held only briefly, never over disk work, so writes do not wait for a flush on another thread.
  mutable std::mutex stateMutex;
  std::map<std::string, Held> values;
  // Every change gets the next number; a key keeps the number of its latest change, so a flush
  // forgets only the changes it committed.
  uint64_t lastChange = 0;
  std::map<std::string, uint64_t> changedKeys;
  uint64_t pendingDeleteAll = 0;  // the number of a DeleteAll not yet committed, 0 when none
  uint64_t committedUpTo = 0;     // every change up to this number is in the file
  // The pending changes as they were at the last mark, for FlushPrepared.
  std::unique_ptr<PendingChanges> prepared;
};
