// A SIGTERM while the real game loads a big save ends it at once with exit code 0, and the store
// is left exactly as it was: nothing loaded means nothing to save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "../../bench/FullBoard.h"
#include "core/SectionSettings.h"
#include "platform/prefs/SqlitePreferences.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the game runs
// with the test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

using Rows = std::vector<std::tuple<std::string, std::string, std::string>>;

// Every row of the store, read with SQLite alone.
Rows StoredRows(const fs::path& file) {
  Rows rows;
  sqlite3* database = nullptr;
  // Read-only, so looking at the store can neither create nor change it. A store that does not
  // open gives no rows, and the handle is still closed below, as SQLite asks even after a failed
  // open.
  if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    // The cast gives values of different types one comparable form, and the ordering makes two
    // reads of the same store equal as vectors. If the statement cannot be prepared it stays null
    // and the loop is skipped.
    sqlite3_prepare_v2(database, "SELECT key, type, CAST(value AS TEXT) FROM prefs ORDER BY key", -1, &statement,
                       nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
      auto column = [&](int i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        // SQLite gives a null pointer for a NULL column, and a std::string must not be built from
        // one.
        return text ? std::string(text) : std::string();
      };
      rows.emplace_back(column(0), column(1), column(2));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(database);
  return rows;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

TEST(TerminationDuringLoadTest, ASigtermWhileABigSaveLoadsEndsTheGameAndLeavesTheStoreAsItWas) {
  // The process id keeps test runs going on side by side out of each other's folders; the removal
  // clears what an earlier run with the same id left.
  const fs::path folder = fs::temp_directory_path() / ("oxygrove-sigterm-" + std::to_string(getpid()));
  fs::remove_all(folder);
  const fs::path data = folder / "data";
  fs::create_directories(data);
  FullBoard::WriteSave(data.string(), 1500);
  const Rows before = StoredRows(data / SqlitePreferences::FileName);
  const auto board = std::find_if(before.begin(), before.end(),
                                  [](const auto& row) { return std::get<0>(row) == SectionSettings::KEY_BoardData; });
  ASSERT_NE(board, before.end());
  // The board's text has to be large for the load to last long enough for the signal to land
  // inside it.
  ASSERT_GT(std::get<2>(*board).size(), 500'000u) << "not a big save";

  const fs::path script = folder / "play.script";
  std::ofstream(script) << "wait 30\n";
  std::vector<std::string> arguments = {OXYGROVE_BINARY, "--headless", "--data-dir",
                                        data.string(),   "--script",   script.string()};
  std::vector<char*> argv;
  // These pointers refer into the strings of arguments, which must stay unchanged until the spawn.
  // The null pointer added after them ends the list, as posix_spawn requires.
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const std::string errPath = (folder / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  // The log opens once the game has begun its start: from then on it is loading.
  const auto begun = std::chrono::steady_clock::now();
  // Polling in short sleeps sends the signal soon after the log appears, while loading has barely
  // begun. The folder started out empty, so the log is this run's, and the time limit keeps a game
  // that never starts from hanging the test.
  while (!fs::exists(data / "oxygrove.log") && std::chrono::steady_clock::now() - begun < std::chrono::seconds(20))
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  ASSERT_TRUE(fs::exists(data / "oxygrove.log"));
  const auto signalled = std::chrono::steady_clock::now();
  kill(child, SIGTERM);
  int status = 0;
  // Waiting for the child makes the measured time cover its whole shutdown, and means that it can
  // no longer write when the store is read again.
  waitpid(child, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();

  // A process killed by SIGTERM's default action has no exit code, so a normal exit shows that the
  // game handled the signal.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_LT(seconds, 2.0) << "not ended promptly";
  // The message proves that the signal landed during the load; exit code 0 alone would not tell
  // that from a later, ordinary quit.
  EXPECT_NE(ReadFile(errPath).find("ended by a signal during the load; nothing was saved"), std::string::npos)
      << ReadFile(errPath);
  EXPECT_EQ(StoredRows(data / SqlitePreferences::FileName), before) << "the store was written";
  fs::remove_all(folder);
}
