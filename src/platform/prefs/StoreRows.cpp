/*
 * Loads a whole store file into a typed map, and writes such a map into an open store. Reading
 * goes straight to SQLite on its own connection and is all or nothing, while writing goes through
 * the Preferences interface and leaves the flush to the caller.
 */
#include "platform/prefs/StoreRows.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>

#include "platform/prefs/Preferences.h"

// One unsuitable row rejects the file, so a caller never gets part of a store. The reason is
// written only when error is not null.
std::optional<StoreRows::Rows> StoreRows::ReadFile(const std::string& filePath, std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<Rows> {
    if (error) *error = reason;
    return std::nullopt;
  };
  std::error_code missing;
  if (!std::filesystem::is_regular_file(filePath, missing)) return fail("no store at " + filePath);
  sqlite3* database = nullptr;
  int code = sqlite3_open_v2(filePath.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
  struct Closer {
    sqlite3* database;
    ~Closer() { sqlite3_close_v2(database); }
  } closer{database};
  if (code != SQLITE_OK) return fail(std::string("cannot open: ") + sqlite3_errstr(code));
  sqlite3_busy_timeout(database, 2000);

  sqlite3_stmt* raw = nullptr;
  code = sqlite3_prepare_v2(database, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
  // Declared after the closer and so destroyed first: the statement is finalized before its
  // connection closes.
  struct Finalizer {
    sqlite3_stmt* statement;
    ~Finalizer() { sqlite3_finalize(statement); }
  } finalizer{raw};
  if (code != SQLITE_OK) return fail(std::string("cannot read: ") + sqlite3_errmsg(database));

  Rows rows;
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
    // SQLite's text lasts only until the next step, so it is copied; the byte count keeps any zero
    // bytes inside it.
    std::string key = keyText ? std::string(keyText, static_cast<size_t>(sqlite3_column_bytes(raw, 0))) : "";
    std::string type = typeText ? typeText : "";
    // Asked before the value is read as text or number, since a conversion could change the
    // answer.
    const int storage = sqlite3_column_type(raw, 2);
    if (type == "string" && storage == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
      rows[key] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(raw, 2)));
    } else if (type == "int" && storage == SQLITE_INTEGER) {
      const sqlite3_int64 number = sqlite3_column_int64(raw, 2);
      // 2147483647 is kept, 2147483648 fails the read instead of wrapping to a negative number.
      if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return fail("an int out of range under " + key);
      rows[key] = static_cast<int32_t>(number);
    } else if (type == "float" && storage == SQLITE_FLOAT) {
      rows[key] = static_cast<float>(sqlite3_column_double(raw, 2));
    } else {
      return fail("a value of type '" + type + "' under " + key);
    }
  }
  // The loop also ends on an error; only SQLITE_DONE means that every row was seen.
  if (code != SQLITE_DONE) return fail(std::string("cannot read: ") + sqlite3_errmsg(database));
  return rows;
}

void StoreRows::ReplaceAll(Preferences& store, const Rows& rows) {
  // Clearing first drops keys the rows lack: a store with a and b, given only b, ends without a.
  store.DeleteAll();
  for (const auto& [key, value] : rows) {
    if (const auto* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
    else if (const auto* number = std::get_if<int32_t>(&value)) store.SetInt(key, *number);
    else store.SetFloat(key, std::get<float>(value));
  }
}
