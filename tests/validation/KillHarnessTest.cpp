// The real game, killed with SIGKILL at random moments of a script of play, restarted, and its
// store checked: whole (integrity_check), nothing bought without being paid or paid without being
// bought, and nothing lost that a save point had committed before the kill.
//
// A reference run plays the script to its end and records every price it paid. Each round then
// plays the same script in a fresh folder, kills it, restarts the game on what was left and reads
// its state: coins plus the prices of what is owned must be exactly what the game was given.
//
// OXYGROVE_KILL_ROUNDS (default 8) sets the rounds, OXYGROVE_KILL_JOBS (default 4) how many run at
// once; tools/kill-test.sh N runs N rounds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr double Granted = 1e12;
constexpr int Boosters = 4;

// Purchases of every kind the game commits at once (floors, boosters), the autosave and a trip to
// the background between them; each purchase is followed by a dump, written once it is committed.
std::string PlayScript() {
  std::string script =
      "dev finish-tutorial\nwait 2.5\ndump d000.json\ndev coins 1e12\ndev level 45\nwait 0.3\n"
      "tap 2/lockedObject/unlockedButton\nwait 0.5\ndump d001.json\n"
      "tap powerUpTabButton\nwait 0.7\n";
  int dump = 2;
  auto dumpLine = [&] {
    char name[32];
    std::snprintf(name, sizeof name, "dump d%03d.json\n", dump++);
    return std::string(name);
  };
  for (int pass = 0; pass < 3; ++pass) {
    for (int booster = 0; booster < Boosters; ++booster) {
      script += "tap BoosterRow" + std::to_string(booster) + "/upgradeButton\nwait 0.3\n" + dumpLine();
    }
    script += pass == 0 ? "wait 11\n" : "background\nwait 0.5\nforeground\nwait 0.5\n";
    script += dumpLine();
  }
  return script + "quit\n";
}

constexpr const char* CheckScript = "wait 3\ndump check.json\nquit\n";

std::optional<Json> ReadJson(const fs::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  Json parsed = Json::parse(in, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

// The game the rounds run: a copy, so that a build during the rounds cannot change it under them.
std::string& GameBinary() {
  static std::string binary = OXYGROVE_BINARY;
  return binary;
}

// Starts the game on `folder` with `script`; returns its process id.
pid_t StartGame(const fs::path& folder, const std::string& script, std::string* error = nullptr) {
  std::ofstream(folder / "run.script") << script;
  const std::string binary = GameBinary();
  const std::string data = (folder / "data").string();
  const std::string scriptPath = (folder / "run.script").string();
  std::vector<std::string> words = {binary, "--headless", "--data-dir", data, "--script", scriptPath};
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, (folder / "out.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // Relative dump paths land in the round's folder.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = -1;
  int failed = 0;
  // A machine short of processes for a moment refuses with EAGAIN: try again shortly.
  for (int attempt = 0; attempt < 50; ++attempt) {
    failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    if (failed != EAGAIN) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0 && error) *error = std::strerror(failed);
  return failed == 0 ? pid : -1;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

std::string IntegrityOf(const fs::path& file) {
  sqlite3* database = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(database);
  return result;
}

// What the reference run paid: each booster's price at each level it passed, each floor's price.
struct Prices {
  std::vector<std::map<int, double>> booster = std::vector<std::map<int, double>>(Boosters);
  std::vector<int> startLevel = std::vector<int>(Boosters);
  std::vector<double> floor;
  std::vector<bool> startUnlocked;
  double startCoins = 0;
};

Prices ReadPrices(const fs::path& folder) {
  Prices prices;
  for (int dump = 0;; ++dump) {
    char name[32];
    std::snprintf(name, sizeof name, "d%03d.json", dump);
    auto state = ReadJson(folder / name);
    if (!state) break;
    for (int i = 0; i < Boosters; ++i) {
      const Json& booster = (*state)["boosters"][i];
      prices.booster[i][booster["level"].get<int>()] = booster["cost"].get<double>();
      if (dump == 0) prices.startLevel[i] = booster["level"].get<int>();
    }
    const Json& floors = (*state)["board"]["floors"];
    for (size_t f = 0; f < floors.size(); ++f) {
      if (prices.floor.size() <= f) prices.floor.push_back(floors[f]["unlockCost"].get<double>());
      if (dump == 0) prices.startUnlocked.push_back(floors[f]["unlocked"].get<bool>());
    }
    if (dump == 0) prices.startCoins = (*state)["coins"].get<double>();
  }
  return prices;
}

// Coins plus the price of everything owned: what the game was given, if every purchase was paid.
std::optional<double> Worth(const Json& state, const Prices& prices, std::string& problem) {
  double worth = state["coins"].get<double>();
  for (int i = 0; i < Boosters; ++i) {
    const int level = state["boosters"][i]["level"].get<int>();
    for (int l = prices.startLevel[i]; l < level; ++l) {
      auto price = prices.booster[i].find(l);
      if (price == prices.booster[i].end()) {
        problem = "booster " + std::to_string(i) + " reached level " + std::to_string(level) +
                  ", beyond what the script buys";
        return std::nullopt;
      }
      worth += price->second;
    }
  }
  const Json& floors = state["board"]["floors"];
  for (size_t f = 0; f < floors.size(); ++f) {
    const bool atStart = f < prices.startUnlocked.size() && prices.startUnlocked[f];
    if (floors[f]["unlocked"].get<bool>() && !atStart) worth += prices.floor.at(f);
  }
  return worth;
}

struct Round {
  bool killed = false;
  std::string failure;
};

Round PlayRound(const fs::path& folder, const Prices& prices, int killAfterMs) {
  Round round;
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string error;
  const pid_t game = StartGame(folder, PlayScript(), &error);
  if (game < 0) return {false, "the game did not start: " + error};
  std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
  round.killed = kill(game, SIGKILL) == 0;
  Wait(game);

  // The last dump written whole before the kill: what had been committed.
  std::optional<Json> committed;
  for (int dump = 0;; ++dump) {
    char name[32];
    std::snprintf(name, sizeof name, "d%03d.json", dump);
    if (!fs::exists(folder / name)) break;
    if (auto state = ReadJson(folder / name)) committed = state;
  }

  const fs::path store = folder / "data" / "prefs.sqlite3";
  if (fs::exists(store)) {
    const std::string integrity = IntegrityOf(store);
    if (integrity != "ok") return {round.killed, "integrity_check: " + integrity};
  }
  const pid_t check = StartGame(folder, CheckScript);
  const int status = Wait(check);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {round.killed, "the restart did not end cleanly"};
  auto state = ReadJson(folder / "check.json");
  if (!state) return {round.killed, "the restart wrote no state"};
  if (!fs::exists(store) || IntegrityOf(store) != "ok") return {round.killed, "the store is damaged after the restart"};

  std::string problem;
  auto worth = Worth(*state, prices, problem);
  if (!worth) return {round.killed, problem};
  const double given = std::abs(*worth - prices.startCoins) < 0.5 ? prices.startCoins : prices.startCoins + Granted;
  if (std::abs(*worth - given) > 1e-6 * given + 0.5) {
    return {round.killed, "coins plus purchases are " + std::to_string(*worth) + ", the game was given " +
                              std::to_string(given) + ": a purchase was not paid, or paid and not kept"};
  }
  if (committed) {
    for (int i = 0; i < Boosters; ++i) {
      if ((*state)["boosters"][i]["level"].get<int>() < (*committed)["boosters"][i]["level"].get<int>())
        return {round.killed, "booster " + std::to_string(i) + " lost a level that had been committed"};
    }
    const Json& floors = (*committed)["board"]["floors"];
    for (size_t f = 0; f < floors.size(); ++f) {
      if (floors[f]["unlocked"].get<bool>() && !(*state)["board"]["floors"][f]["unlocked"].get<bool>())
        return {round.killed, "floor " + std::to_string(f) + " lost an unlock that had been committed"};
    }
  }
  fs::remove_all(folder);
  return round;
}

int Setting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

TEST(KillHarnessTest, NoKillLosesACommittedPurchaseOrLeavesOneUnpaid) {
  const int rounds = Setting("OXYGROVE_KILL_ROUNDS", 8);
  const int jobs = Setting("OXYGROVE_KILL_JOBS", 4);
  const fs::path root = fs::temp_directory_path() / ("oxygrove-kill-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  // Its assets are found from the build tree, wherever the binary is.
  fs::copy_file(OXYGROVE_BINARY, root / "oxygrove");
  GameBinary() = (root / "oxygrove").string();

  // The reference: the whole script, its prices and how long it takes.
  const fs::path reference = root / "reference";
  fs::create_directories(reference);
  const auto started = std::chrono::steady_clock::now();
  const pid_t game = StartGame(reference, PlayScript());
  ASSERT_GT(game, 0);
  const int status = Wait(game);
  const auto length = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reference run failed: see " << reference;
  const Prices prices = ReadPrices(reference);
  ASSERT_GT(prices.booster[0].size(), 3u) << "the reference run bought nothing";
  {
    std::string problem;
    std::optional<Json> finalState;
    for (int dump = 0;; ++dump) {
      char name[32];
      std::snprintf(name, sizeof name, "d%03d.json", dump);
      auto state = ReadJson(reference / name);
      if (!state) break;
      finalState = state;
    }
    ASSERT_TRUE(finalState);
    auto worth = Worth(*finalState, prices, problem);
    ASSERT_TRUE(worth) << problem;
    EXPECT_NEAR(*worth, prices.startCoins + Granted, 1.0) << "the ledger does not add up without a kill";
  }

  std::mt19937 random(Setting("OXYGROVE_KILL_SEED", static_cast<int>(std::random_device{}() & 0x7fffffff)));
  std::uniform_int_distribution<int> moment(0, static_cast<int>(length.count()) + 200);
  std::vector<int> kills(rounds);
  for (int& kill : kills) kill = moment(random);

  std::atomic<int> next{0};
  std::atomic<int> killed{0};
  std::mutex failuresMutex;
  std::vector<std::string> failures;
  std::vector<std::thread> workers;
  for (int job = 0; job < jobs; ++job) {
    workers.emplace_back([&, job] {
      for (int round; (round = next++) < rounds;) {
        Round result = PlayRound(root / ("round-" + std::to_string(job)), prices, kills[round]);
        if (result.killed) ++killed;
        if (!result.failure.empty()) {
          std::lock_guard lock(failuresMutex);
          failures.push_back("round " + std::to_string(round) + " (killed after " + std::to_string(kills[round]) +
                             " ms): " + result.failure);
          fs::rename(root / ("round-" + std::to_string(job)), root / ("failed-" + std::to_string(round)));
        }
      }
    });
  }
  for (auto& worker : workers) worker.join();
  std::cout << "kill harness: " << rounds << " rounds, " << killed << " killed mid-play, " << failures.size()
            << " lost or unpaid purchases or damaged stores\n";
  for (const auto& failure : failures) ADD_FAILURE() << failure;
  if (failures.empty()) fs::remove_all(root);
}

}  // namespace
