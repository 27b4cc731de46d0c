/*
 * Gives each test a folder of its own, removed with the object, so stores opened in it must be
 * closed first. The static helpers work on any file path: the byte functions read or replace a
 * whole file, and the raw ones open their own SQLite connection, so they see what has reached the
 * database and not what a store still holds in memory.
 */
#pragma once
// A fresh folder per test for store files, and a raw sqlite3 look at what is on disk.
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

class PrefsTestFolder {
 public:
  PrefsTestFolder() {
    // mkdtemp replaces the six X's in place and creates the folder, so it needs a writable string;
    // on failure the path is left empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "oxygrove-prefs-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~PrefsTestFolder() {
    std::error_code ignored;
    // The form with an error code is used because a destructor must not throw.
    std::filesystem::remove_all(path, ignored);
  }
  PrefsTestFolder(const PrefsTestFolder&) = delete;
  PrefsTestFolder& operator=(const PrefsTestFolder&) = delete;

  const std::string& Path() const { return path; }
  std::string File(const std::string& name = "prefs.sqlite3") const { return path + "/" + name; }

  // Names in the folder that start with `prefix`, sorted.
  std::vector<std::string> Names(const std::string& prefix = "") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      std::string name = entry.path().filename().string();
      if (name.starts_with(prefix)) names.push_back(name);
    }
    // A directory is listed in no particular order, so sorting makes the result comparable with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  // Runs SQL on the store file through a separate connection (as the sqlite3 tool would).
  static bool RawExecute(const std::string& file, const std::string& sql) {
    sqlite3* database = nullptr;
    bool ok = sqlite3_open(file.c_str(), &database) == SQLITE_OK &&
              sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // SQLite usually hands out a connection even when opening fails, so it is closed in either
    // case; closing null does nothing.
    sqlite3_close(database);
    return ok;
  }

  // key -> "type|typeof(value)|value" as a second connection sees the file.
  static std::map<std::string, std::string> RawRows(const std::string& file) {
    std::map<std::string, std::string> rows;
    sqlite3* database = nullptr;
    // Opened read-only, a missing file is not created and the result is an empty map.
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(database, "SELECT key, type || '|' || typeof(value) || '|' || value FROM prefs", -1,
                         &statement, nullptr);
      // The statement stays null when it cannot be prepared, for instance without a prefs table,
      // and the map is then empty too.
      while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
      }
      // It must come before the close, which refuses a connection with open statements.
      sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return rows;
  }

 private:
  std::string path;
};
