#pragma once
// Every row of a store file, read and written whole: what a save's export holds and what an
// import or a restore puts back.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

class Preferences;

class StoreRows {
 public:
  using Value = std::variant<std::string, int32_t, float>;
  using Rows = std::map<std::string, Value>;

  // The rows of the store file at `filePath` as last committed, read through a read-only
  // connection of its own. Nullopt (with the reason in *error) when the file is missing, damaged
  // or holds rows that are not the store's.
  static std::optional<Rows> ReadFile(const std::string& filePath, std::string* error);
  // Replaces everything in `store` with `rows` (not flushed).
  static void ReplaceAll(Preferences& store, const Rows& rows);
};
