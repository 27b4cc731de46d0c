#include "platform/prefs/SqlitePreferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/StoreBackups.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* CreateTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,\n"
    "                   type TEXT NOT NULL CHECK(type IN ('string','int','float')),\n"
    "                   value NOT NULL)";
constexpr const char* UpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";
// Values the game could not use, kept for a person to look at; made when the first one is kept.
constexpr const char* QuarantineTable = "quarantine";
constexpr const char* CreateQuarantineSql =
    "CREATE TABLE IF NOT EXISTS quarantine(key TEXT NOT NULL, value, reason TEXT NOT NULL, time TEXT NOT NULL)";
constexpr const char* InsertQuarantineSql = "INSERT INTO quarantine(key, value, reason, time) VALUES(?1, ?2, ?3, ?4)";
constexpr int BusyTimeoutMs = 2000;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// What an attempt to open the file found.
enum class Verdict {
  Usable,
  Unusable,  // not a store of ours: move it aside and start fresh
  Failed,    // cannot be opened for writing: give up
};

struct Finding {
  Verdict verdict = Verdict::Usable;
  std::string reason;
};

Finding Unusable(std::string reason) { return {Verdict::Unusable, std::move(reason)}; }
Finding Failed(std::string reason) { return {Verdict::Failed, std::move(reason)}; }

// Damage and foreign files are moved aside; every other error (locked, read-only, I/O) is not
// the file's fault and must not cost the player the save.
Finding FromSqliteError(sqlite3* database, int code, const std::string& what) {
  std::string reason = what + ": " + (database ? sqlite3_errmsg(database) : sqlite3_errstr(code));
  int primary = code & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return Unusable(reason);
  return Failed(reason);
}

Statement Prepare(sqlite3* database, const char* sql, int* code) {
  sqlite3_stmt* raw = nullptr;
  *code = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
  return Statement(raw);
}

// Runs a statement without parameters to its end; the rows it returns are ignored.
int Execute(sqlite3* database, const char* sql) {
  int code = SQLITE_OK;
  Statement statement = Prepare(database, sql, &code);
  if (code != SQLITE_OK) return code;
  while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
  }
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

const char* StorageName(int storage) {
  switch (storage) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "a blob";
    default: return "null";
  }
}

std::string UtcFormat(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, format, &parts);
  return text;
}
std::string UtcTime() { return UtcFormat("%Y-%m-%d %H:%M:%S"); }

// The integrity report can list every page; the log gets its start.
std::string ShortReport(const std::string& report) {
  constexpr size_t MaxLength = 160;
  std::string line = report;
  std::replace(line.begin(), line.end(), '\n', ' ');
  if (line.size() > MaxLength) line = line.substr(0, MaxLength) + "...";
  return line;
}

// The full check: quick_check passes a damaged index, and a store written on through one
// corrupts the file further.
Finding CheckIntegrity(sqlite3* database) {
  int code = SQLITE_OK;
  Statement check = Prepare(database, "PRAGMA integrity_check", &code);
  if (code != SQLITE_OK) return FromSqliteError(database, code, "cannot check the file");
  code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) return FromSqliteError(database, code, "cannot check the file");
  std::string result = ColumnText(check.get(), 0);
  if (result != "ok") return Unusable("damaged: " + ShortReport(result));
  return {};
}

// Only our table (and the index of its primary key) may be in the file. Sets *hasTable.
Finding CheckSchema(sqlite3* database, bool* hasTable) {
  *hasTable = false;
  int code = SQLITE_OK;
  Statement objects = Prepare(database, "SELECT type, name FROM sqlite_schema", &code);
  if (code != SQLITE_OK) return FromSqliteError(database, code, "cannot read the schema");
  while ((code = sqlite3_step(objects.get())) == SQLITE_ROW) {
    std::string type = ColumnText(objects.get(), 0);
    std::string name = ColumnText(objects.get(), 1);
    if (type == "table" && name == "prefs") {
      *hasTable = true;
    } else if (type == "table" && name == QuarantineTable) {
      continue;
    } else if (!(type == "index" && name == "sqlite_autoindex_prefs_1")) {
      return Unusable("foreign schema: " + type + " " + name);
    }
  }
  if (code != SQLITE_DONE) return FromSqliteError(database, code, "cannot read the schema");
  if (!*hasTable) return {};

  struct Column {
    const char* name;
    const char* type;
    int notNull;
    int primaryKey;
  };
  static constexpr Column expected[] = {{"key", "TEXT", 1, 1}, {"type", "TEXT", 1, 0}, {"value", "", 1, 0}};
  Statement columns = Prepare(database, "PRAGMA table_info(prefs)", &code);
  if (code != SQLITE_OK) return FromSqliteError(database, code, "cannot read the columns");
  size_t index = 0;
  while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
    std::string name = ColumnText(columns.get(), 1);
    std::string type = ColumnText(columns.get(), 2);
    if (index >= std::size(expected) || name != expected[index].name || type != expected[index].type ||
        sqlite3_column_int(columns.get(), 3) != expected[index].notNull ||
        sqlite3_column_int(columns.get(), 5) != expected[index].primaryKey) {
      return Unusable("foreign schema: column " + name + " " + type);
    }
    ++index;
  }
  if (code != SQLITE_DONE) return FromSqliteError(database, code, "cannot read the columns");
  if (index != std::size(expected)) return Unusable("foreign schema: missing columns");
  return {};
}

// A row the game cannot use: set aside on its own, the rest of the store loads.
struct BadRow {
  std::string key;
  std::string reason;
};

// Reads text values straight out of the file's pages into the string that keeps them: read as a
// column, SQLite first puts a large value (the board's document) together in a buffer of its own.
class TextReader {
 public:
  explicit TextReader(sqlite3* database) : database(database) {
    int code = SQLITE_OK;
    Statement encoding = Prepare(database, "PRAGMA encoding", &code);
    // The bytes are the text only in a UTF-8 file; any other is read converted, as a column.
    direct =
        code == SQLITE_OK && sqlite3_step(encoding.get()) == SQLITE_ROW && ColumnText(encoding.get(), 0) == "UTF-8";
  }
  ~TextReader() { sqlite3_blob_close(blob); }
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // The text of the value of row `rowid`; nullopt when it cannot be read this way.
  std::optional<std::string> Read(sqlite3_int64 rowid) {
    if (!direct) return std::nullopt;
    const int code = blob ? sqlite3_blob_reopen(blob, rowid)
                          : sqlite3_blob_open(database, "main", "prefs", "value", rowid, 0, &blob);
    if (code != SQLITE_OK) return std::nullopt;
    std::string text(static_cast<size_t>(sqlite3_blob_bytes(blob)), '\0');
    if (sqlite3_blob_read(blob, text.data(), static_cast<int>(text.size()), 0) != SQLITE_OK) return std::nullopt;
    return text;
  }

 private:
  sqlite3* database;
  sqlite3_blob* blob = nullptr;
  bool direct = false;
};

// A row is usable when its type names one of the three kinds and its value has that kind; any
// other row is listed in *badRows and not loaded.
Finding ReadRows(sqlite3* database, std::map<std::string, SqlitePreferences::Value>* values,
                 std::vector<BadRow>* badRows) {
  int code = SQLITE_OK;
  // A text is read by TextReader, not as the last column (typeof() does not load the value).
  Statement rows = Prepare(database,
                           "SELECT key, type, typeof(value), rowid, "
                           "CASE WHEN typeof(value) = 'text' THEN NULL ELSE value END FROM prefs",
                           &code);
  if (code != SQLITE_OK) return FromSqliteError(database, code, "cannot read the values");
  TextReader texts(database);
  while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
    std::string key = ColumnText(rows.get(), 0);
    std::string type = ColumnText(rows.get(), 1);
    const std::string storedAs = ColumnText(rows.get(), 2);
    const int storage = storedAs == "text" ? SQLITE_TEXT : sqlite3_column_type(rows.get(), 4);
    if (type == "string" && storage == SQLITE_TEXT) {
      std::optional<std::string> text = texts.Read(sqlite3_column_int64(rows.get(), 3));
      if (!text) {
        // Read as a column after all.
        Statement one = Prepare(database, "SELECT value FROM prefs WHERE rowid = ?1", &code);
        if (code != SQLITE_OK) return FromSqliteError(database, code, "cannot read the values");
        sqlite3_bind_int64(one.get(), 1, sqlite3_column_int64(rows.get(), 3));
        if ((code = sqlite3_step(one.get())) != SQLITE_ROW)
          return FromSqliteError(database, code, "cannot read the value of " + key);
        text = ColumnText(one.get(), 0);
      }
      (*values)[key] = std::move(*text);
    } else if (type == "int" && storage == SQLITE_INTEGER) {
      sqlite3_int64 number = sqlite3_column_int64(rows.get(), 4);
      if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
        badRows->push_back({key, "int out of range"});
      } else {
        (*values)[key] = static_cast<int32_t>(number);
      }
    } else if (type == "float" && storage == SQLITE_FLOAT) {
      (*values)[key] = static_cast<float>(sqlite3_column_double(rows.get(), 4));
    } else {
      badRows->push_back({key, "type '" + type + "' holding " + StorageName(storage)});
    }
  }
  if (code != SQLITE_DONE) return FromSqliteError(database, code, "cannot read the values");
  return {};
}

// Copies the bad rows, values as found, into the quarantine table and takes them out of the store,
// in one transaction.
Finding QuarantineRows(sqlite3* database, const std::vector<BadRow>& badRows, const std::string& time) {
  if (badRows.empty()) return {};
  auto failed = [&](int code) {
    Finding found = FromSqliteError(database, code, "cannot set bad values aside");
    Execute(database, "ROLLBACK");
    return found;
  };
  int code = Execute(database, "BEGIN IMMEDIATE");
  if (code != SQLITE_OK) return FromSqliteError(database, code, "cannot set bad values aside");
  if ((code = Execute(database, CreateQuarantineSql)) != SQLITE_OK) return failed(code);
  Statement copy = Prepare(database,
                           "INSERT INTO quarantine(key, value, reason, time) "
                           "SELECT key, value, ?2, ?3 FROM prefs WHERE key = ?1",
                           &code);
  if (code != SQLITE_OK) return failed(code);
  Statement remove = Prepare(database, DeleteSql, &code);
  if (code != SQLITE_OK) return failed(code);
  for (const BadRow& row : badRows) {
    Log::Error("Preferences: the value of {} is not usable ({}); kept in the quarantine table, the key reads as unset",
               row.key, row.reason);
    sqlite3_bind_text64(copy.get(), 1, row.key.data(), row.key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text64(copy.get(), 2, row.reason.data(), row.reason.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text64(copy.get(), 3, time.data(), time.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text64(remove.get(), 1, row.key.data(), row.key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if ((code = sqlite3_step(copy.get())) != SQLITE_DONE) return failed(code);
    if ((code = sqlite3_step(remove.get())) != SQLITE_DONE) return failed(code);
    sqlite3_reset(copy.get());
    sqlite3_reset(remove.get());
  }
  if ((code = Execute(database, "COMMIT")) != SQLITE_OK) return failed(code);
  return {};
}

struct Candidate {
  sqlite3* database = nullptr;
  std::map<std::string, SqlitePreferences::Value> values;

  Candidate() = default;
  Candidate(const Candidate&) = delete;
  Candidate& operator=(const Candidate&) = delete;
  ~Candidate() { Close(); }

  // A rejected file is closed without the checkpoint SQLite does on close, so it is kept as found.
  void Close() {
    if (!database) return;
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(database);
    database = nullptr;
  }
  sqlite3* Release() { return std::exchange(database, nullptr); }
};

// Opens the file and reads it all. Nothing is written until the file has proven to be ours.
Finding OpenFile(const std::string& filePath, Candidate* candidate) {
  std::error_code error;
  if (fs::is_regular_file(filePath, error) && fs::file_size(filePath, error) == 0 && !error) {
    return Unusable("empty file");
  }
  int code = sqlite3_open_v2(filePath.c_str(), &candidate->database,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) return FromSqliteError(candidate->database, code, "cannot open");
  sqlite3* database = candidate->database;
  sqlite3_extended_result_codes(database, 1);
  sqlite3_busy_timeout(database, BusyTimeoutMs);
  if (sqlite3_db_readonly(database, "main") == 1) return Failed("the file is read-only");
  // Room in SQLite's page cache for the whole store of a large board while it is read: the
  // integrity check reads every page, and the rows read right after it then come from the
  // cache, not the file again.
  Execute(database, "PRAGMA cache_size=-16384");

  Finding found = CheckIntegrity(database);
  if (found.verdict != Verdict::Usable) return found;
  bool hasTable = false;
  found = CheckSchema(database, &hasTable);
  if (found.verdict != Verdict::Usable) return found;
  std::vector<BadRow> badRows;
  if (hasTable) {
    found = ReadRows(database, &candidate->values, &badRows);
    if (found.verdict != Verdict::Usable) return found;
  }
  // Read: the values live in the store now, and those pages are not wanted again. The cache goes
  // back to SQLite's usual size and gives its pages back, so the document is not held twice.
  Execute(database, "PRAGMA cache_size=-2000");
  sqlite3_db_release_memory(database);

  // A new file gets larger pages: a big record document then spans far fewer overflow pages,
  // each a frame of its own in the log, and the log (checkpointed at 1000 pages) is copied back
  // into the file less often. A file made earlier keeps its pages.
  if (!hasTable) Execute(database, "PRAGMA page_size=16384");
  code = Execute(database, "PRAGMA journal_mode=WAL");
  if (code != SQLITE_OK) return FromSqliteError(database, code, "cannot switch to WAL");
  // Pages a save frees (the old copy of a large document) are not zeroed and logged again: with
  // secure_delete on, as some builds of SQLite have it, a save logged the document twice.
  Execute(database, "PRAGMA secure_delete=OFF");
  found = QuarantineRows(database, badRows, UtcTime());
  if (found.verdict != Verdict::Usable) return found;
  if (!hasTable) {
    code = Execute(database, CreateTableSql);
    if (code != SQLITE_OK) return FromSqliteError(database, code, "cannot create the table");
  }
  return {};
}

std::string UtcStamp() { return UtcFormat("%Y%m%d-%H%M%S"); }

// The first free name of the form <file>.corrupt-STAMP[-N], free for the -wal and -shm too.
std::string AsideName(const std::string& filePath) {
  std::string base = filePath + ".corrupt-" + UtcStamp();
  for (int attempt = 0;; ++attempt) {
    std::string name = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    std::error_code error;
    if (!fs::exists(name, error) && !fs::exists(name + "-wal", error) && !fs::exists(name + "-shm", error)) {
      return name;
    }
  }
}

}  // namespace

bool SqlitePreferences::SetAsideDamagedStore(const std::string& filePath, const std::string& reason) {
  std::string asideName = AsideName(filePath);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::string from = filePath + suffix;
    std::error_code error;
    if (!fs::exists(from, error)) continue;
    fs::rename(from, asideName + suffix, error);
    if (error) {
      Log::Error("Preferences: cannot move {} aside: {}", from, error.message());
      return false;
    }
  }
  Log::Error("Preferences: {} is not a usable store ({}); kept as {}, starting a fresh store", filePath, reason,
             asideName);
  return true;
}

namespace {

std::string StoreFilePath(const std::string& path) {
  if (path.size() >= 8 && path.ends_with(".sqlite3")) return path;
  return (fs::path(path) / SqlitePreferences::FileName).string();
}

template <typename HeldValue>
const char* TypeName(const HeldValue& value) {
  switch (value.index()) {
    case 0: return "string";
    case 1: return "int";
    default: return "float";
  }
}

template <typename HeldValue>
int BindValue(sqlite3_stmt* statement, int index, const HeldValue& value) {
  if (const auto* text = std::get_if<0>(&value)) {
    const std::string& bound = **text;
    return sqlite3_bind_text64(statement, index, bound.data(), bound.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  if (const auto* number = std::get_if<int32_t>(&value)) return sqlite3_bind_int(statement, index, *number);
  return sqlite3_bind_double(statement, index, static_cast<double>(std::get<float>(value)));
}

}  // namespace

struct SqlitePreferences::Statements {
  Statement upsert;
  Statement remove;
  Statement removeAll;
  Statement begin;
  Statement commit;
  Statement rollback;

  static std::unique_ptr<Statements> Prepare(sqlite3* database, int* code) {
    auto made = std::make_unique<Statements>();
    std::pair<Statement*, const char*> all[] = {{&made->upsert, UpsertSql},       {&made->remove, DeleteSql},
                                                {&made->removeAll, DeleteAllSql}, {&made->begin, "BEGIN IMMEDIATE"},
                                                {&made->commit, "COMMIT"},        {&made->rollback, "ROLLBACK"}};
    for (auto& [statement, sql] : all) {
      *statement = ::Prepare(database, sql, code);
      if (*code != SQLITE_OK) return nullptr;
    }
    return made;
  }
};

// What one flush commits: a copy taken under the state lock, written without it.
struct SqlitePreferences::PendingChanges {
  uint64_t upToChange = 0;
  bool deleteAll = false;
  std::vector<std::pair<std::string, std::optional<Held>>> writes;  // no value: the key was deleted

  bool Empty() const { return !deleteAll && writes.empty(); }
};

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& reason) -> std::unique_ptr<SqlitePreferences> {
    Log::Error("Preferences: cannot open the store at {}: {}", path, reason);
    if (error) *error = reason;
    return nullptr;
  };
  std::string filePath = StoreFilePath(path);
  std::error_code folderError;
  fs::path folder = fs::path(filePath).parent_path();
  if (!folder.empty()) fs::create_directories(folder, folderError);
  if (folderError) return fail("cannot create the folder " + folder.string() + ": " + folderError.message());

  // The file as found, then the newest good backup put in its place, then a fresh store.
  for (int attempt = 0; attempt < 3; ++attempt) {
    Candidate candidate;
    Finding found = OpenFile(filePath, &candidate);
    if (found.verdict == Verdict::Failed) return fail(found.reason);
    if (found.verdict == Verdict::Unusable) {
      candidate.Close();
      if (!SetAsideDamagedStore(filePath, found.reason)) return fail(found.reason + "; and it cannot be moved aside");
      StoreBackups::RestoreNewest(filePath);
      continue;
    }
    int code = SQLITE_OK;
    auto statements = Statements::Prepare(candidate.database, &code);
    if (!statements) return fail(sqlite3_errmsg(candidate.database));
    return std::unique_ptr<SqlitePreferences>(new SqlitePreferences(candidate.Release(), std::move(statements),
                                                                    std::move(filePath), std::move(candidate.values)));
  }
  return fail("a fresh store is not usable either");
}

SqlitePreferences::SqlitePreferences(sqlite3* database, std::unique_ptr<Statements> statements, std::string filePath,
                                     std::map<std::string, Value> values)
    : database(database), statements(std::move(statements)), filePath(std::move(filePath)) {
  for (auto& [key, value] : values) this->values.emplace_hint(this->values.end(), key, ToHeld(std::move(value)));
}

SqlitePreferences::Held SqlitePreferences::ToHeld(Value value) {
  if (auto* text = std::get_if<std::string>(&value)) return std::make_shared<const std::string>(std::move(*text));
  if (const auto* number = std::get_if<int32_t>(&value)) return *number;
  return std::get<float>(value);
}

SqlitePreferences::Value SqlitePreferences::ToValue(const Held& held) {
  if (const Text* text = std::get_if<Text>(&held)) return **text;
  if (const auto* number = std::get_if<int32_t>(&held)) return *number;
  return std::get<float>(held);
}

SqlitePreferences::~SqlitePreferences() {
  if (HasPendingChanges()) Log::Warning("Preferences: closing with changes that were never flushed");
  statements.reset();
  sqlite3_close_v2(database);
}

std::string SqlitePreferences::GetString(const std::string& key, const std::string& defaultValue) const {
  return Get<std::string>(key, defaultValue);
}
int32_t SqlitePreferences::GetInt(const std::string& key, int32_t defaultValue) const {
  return Get<int32_t>(key, defaultValue);
}
float SqlitePreferences::GetFloat(const std::string& key, float defaultValue) const {
  return Get<float>(key, defaultValue);
}

void SqlitePreferences::SetString(const std::string& key, const std::string& value) {
  Set(key, std::make_shared<const std::string>(value));
}

std::shared_ptr<const std::string> SqlitePreferences::GetSharedString(const std::string& key) const {
  std::lock_guard lock(stateMutex);
  auto found = values.find(key);
  if (found == values.end()) return nullptr;
  if (const Text* text = std::get_if<Text>(&found->second)) return *text;
  return std::make_shared<const std::string>(PreferenceValue::Read<std::string>(ToValue(found->second), ""));
}

void SqlitePreferences::SetSharedString(const std::string& key, std::shared_ptr<const std::string> value) {
  Set(key, value ? std::move(value) : std::make_shared<const std::string>());
}
void SqlitePreferences::SetInt(const std::string& key, int32_t value) { Set(key, value); }

void SqlitePreferences::SetFloat(const std::string& key, float value) {
  if (std::isnan(value)) {
    Log::Error("Preferences: refused to store NaN under {}", key);
    return;
  }
  Set(key, value);
}

void SqlitePreferences::Set(const std::string& key, Held value) {
  std::lock_guard lock(stateMutex);
  values[key] = std::move(value);
  MarkChanged(key);
}

bool SqlitePreferences::Quarantine(const std::string& key, const std::string& value, const std::string& reason) {
  std::lock_guard commit(commitMutex);
  const std::string time = UtcTime();
  auto failed = [&](const char* what) {
    Log::Error("Preferences: cannot keep the value of {} aside ({}): {}", key, what, sqlite3_errmsg(database));
    return false;
  };
  if (Execute(database, CreateQuarantineSql) != SQLITE_OK) return failed("create");
  int code = SQLITE_OK;
  Statement insert = ::Prepare(database, InsertQuarantineSql, &code);
  if (code != SQLITE_OK) return failed("prepare");
  std::pair<int, const std::string*> texts[] = {{1, &key}, {2, &value}, {3, &reason}, {4, &time}};
  for (auto [index, text] : texts)
    sqlite3_bind_text64(insert.get(), index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
  if (sqlite3_step(insert.get()) != SQLITE_DONE) return failed("insert");
  Log::Warning("Preferences: the value of {} was kept in the quarantine table ({})", key, reason);
  return true;
}

std::vector<Preferences::QuarantineEntry> SqlitePreferences::Quarantined() const {
  std::lock_guard commit(commitMutex);
  std::vector<QuarantineEntry> entries;
  int code = SQLITE_OK;
  Statement rows =
      ::Prepare(database, "SELECT key, CAST(value AS TEXT), reason, time FROM quarantine ORDER BY rowid", &code);
  if (code != SQLITE_OK) return entries;  // no table: nothing was ever kept aside
  while (sqlite3_step(rows.get()) == SQLITE_ROW) {
    entries.push_back(
        {ColumnText(rows.get(), 0), ColumnText(rows.get(), 1), ColumnText(rows.get(), 2), ColumnText(rows.get(), 3)});
  }
  return entries;
}

bool SqlitePreferences::HasKey(const std::string& key) const {
  std::lock_guard lock(stateMutex);
  return values.contains(key);
}

void SqlitePreferences::DeleteKey(const std::string& key) {
  std::lock_guard lock(stateMutex);
  if (values.erase(key) > 0) MarkChanged(key);
}

void SqlitePreferences::DeleteAll() {
  std::lock_guard lock(stateMutex);
  values.clear();
  changedKeys.clear();
  pendingDeleteAll = ++lastChange;
}

bool SqlitePreferences::HasPendingChanges() const {
  std::lock_guard lock(stateMutex);
  return pendingDeleteAll != 0 || !changedKeys.empty();
}

// Called with stateMutex held.
void SqlitePreferences::MarkChanged(const std::string& key) { changedKeys[key] = ++lastChange; }

SqlitePreferences::PendingChanges SqlitePreferences::TakeSnapshot() const {
  std::lock_guard lock(stateMutex);
  PendingChanges pending;
  pending.upToChange = lastChange;
  pending.deleteAll = pendingDeleteAll != 0;
  pending.writes.reserve(changedKeys.size());
  for (const auto& [key, change] : changedKeys) {
    auto found = values.find(key);
    pending.writes.emplace_back(key, found == values.end() ? std::nullopt : std::optional<Held>(found->second));
  }
  return pending;
}

// Changes made while the flush wrote keep a later number and stay pending.
void SqlitePreferences::ForgetCommitted(const PendingChanges& committed) {
  std::lock_guard lock(stateMutex);
  std::erase_if(changedKeys, [&](const auto& entry) { return entry.second <= committed.upToChange; });
  if (pendingDeleteAll <= committed.upToChange) pendingDeleteAll = 0;
  committedUpTo = std::max(committedUpTo, committed.upToChange);
}

bool SqlitePreferences::Flush(Durability durability) {
  std::lock_guard commit(commitMutex);
  return Commit(TakeSnapshot(), durability);
}

void SqlitePreferences::MarkPrepared() {
  {
    std::lock_guard lock(stateMutex);
    if (prepared && prepared->upToChange == lastChange) return;  // nothing written since the last mark
  }
  auto snapshot = std::make_unique<PendingChanges>(TakeSnapshot());
  std::lock_guard lock(stateMutex);
  prepared = std::move(snapshot);
}

bool SqlitePreferences::FlushPrepared(Durability durability) {
  std::lock_guard commit(commitMutex);
  PendingChanges pending;
  {
    std::lock_guard lock(stateMutex);
    // Nothing marked, or a later flush already holds the marked moment: only make it durable.
    if (prepared && prepared->upToChange > committedUpTo) pending = *prepared;
  }
  return Commit(pending, durability);
}

// Called with commitMutex held.
bool SqlitePreferences::Commit(const PendingChanges& pending, Durability durability) {
  if (pending.Empty()) {
    if (durability == Durability::Full && unsyncedCommits) return SyncEarlierCommits();
    return true;
  }
  if (!SetSynchronous(durability) || !WriteChanges(pending)) return false;
  ForgetCommitted(pending);
  // A Full commit syncs the log, which holds the earlier commits too.
  unsyncedCommits = durability == Durability::Normal;
  return true;
}

bool SqlitePreferences::SetSynchronous(Durability durability) {
  int mode = durability == Durability::Full ? 2 : 1;
  if (mode == synchronousMode) return true;
  int code = Execute(database, mode == 2 ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
  if (code != SQLITE_OK) {
    Log::Error("Preferences: flush failed, cannot set the durability: {}", sqlite3_errmsg(database));
    return false;
  }
  synchronousMode = mode;
  return true;
}

bool SqlitePreferences::WriteChanges(const PendingChanges& pending) {
  auto run = [&](sqlite3_stmt* statement) {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
  };
  auto failed = [&](const char* what) {
    Log::Error("Preferences: flush failed ({}): {}; the changes stay pending", what, sqlite3_errmsg(database));
    if (!sqlite3_get_autocommit(database)) run(statements->rollback.get());
    return false;
  };

  if (!run(statements->begin.get())) return failed("begin");
  if (pending.deleteAll && !run(statements->removeAll.get())) return failed("delete all");
  for (const auto& [key, value] : pending.writes) {
    sqlite3_stmt* statement = value ? statements->upsert.get() : statements->remove.get();
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value) {
      sqlite3_bind_text(statement, 2, TypeName(*value), -1, SQLITE_STATIC);
      BindValue(statement, 3, *value);
    }
    if (!run(statement)) return failed(value ? "write" : "delete");
  }
  if (!run(statements->commit.get())) return failed("commit");
  return true;
}

bool SqlitePreferences::SyncEarlierCommits() {
  if (!SetSynchronous(Durability::Full)) return false;
  // A checkpoint syncs the log before copying it into the database file, and the file after.
  int logFrames = 0;
  int copiedFrames = 0;
  int code = sqlite3_wal_checkpoint_v2(database, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
  if (code != SQLITE_OK) {
    Log::Error("Preferences: flush failed, cannot sync earlier changes: {}", sqlite3_errmsg(database));
    return false;
  }
  unsyncedCommits = false;
  return true;
}
