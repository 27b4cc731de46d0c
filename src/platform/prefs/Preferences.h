#pragma once
// The key-value preferences store: text, integer and float values by key.
// Writes go to memory; Flush commits every change at once. A value read as another kind than
// it was written with is converted when that is exact (an int as a text, a text of digits as an
// int) and reads as the default otherwise. Every call is safe from any thread: the game
// writes on the main thread, and a Flush from another commits the changes made before it began.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Preferences {
 public:
  enum class Durability { Normal, Full };

  virtual ~Preferences() = default;

  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  // The text under `key` itself, shared rather than copied, for a large document read once and
  // kept; null when the key is unset. A value of another kind reads as GetString reads it.
  virtual std::shared_ptr<const std::string> GetSharedString(const std::string& key) const;
  // Stores the text `value` itself, without a copy; it must not change after. Null stores "".
  virtual void SetSharedString(const std::string& key, std::shared_ptr<const std::string> value);
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // A value the game could not use, kept aside for a person to look at: the key, the value as
  // it was found, why it was set aside and when (UTC, "YYYY-MM-DD HH:MM:SS").
  struct QuarantineEntry {
    std::string key;
    std::string value;
    std::string reason;
    std::string time;
  };
  // Keeps the entry (on disk, committed at once in its own transaction, so it is there before
  // whatever replaces the value). Returns false, with a logged error, when it cannot be kept.
  // A store that keeps nothing aside says so in the log and returns false.
  virtual bool Quarantine(const std::string& key, const std::string& value, const std::string& reason);
  virtual std::vector<QuarantineEntry> Quarantined() const { return {}; }

  // Commits all changes since the last flush. Full is durable against power loss.
  virtual bool Flush(Durability durability = Durability::Full) = 0;

  // The main thread marks a moment whose writes belong together (the end of a frame, when no save
  // is half written). FlushPrepared commits the store as it was at the last mark and nothing
  // written after it, so a flush from another thread never commits half of a save; when a later
  // flush has already committed more, it only makes that durable.
  virtual void MarkPrepared() {}
  virtual bool FlushPrepared(Durability durability = Durability::Full) { return Flush(durability); }

  // The store the game uses. Tests install a MemoryPreferences.
  static Preferences& Instance();
  static void SetInstance(std::unique_ptr<Preferences> store);
};
