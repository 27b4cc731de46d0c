// The real game, killed with SIGKILL at random moments of a script of play, restarted, and its
// store checked: whole (integrity_check), nothing bought without being paid or paid without being
// bought, every level-up's bonus paid exactly once (in the run, or owed and paid at the restart),
// and nothing lost that a save point had committed before the kill.
//
// A reference run plays the script to its end and records every price it paid and every bonus it
// earned. Each round then plays the same script in a fresh folder, kills it, restarts the game on
// what was left and reads its state: coins plus the prices of what is owned must be exactly what
// the game was given plus the bonuses of the levels it reached.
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

#include <algorithm>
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
constexpr int Passes = 3;
// The pass whose level-up bonus a rewarded video triples; the others are collected plainly.
constexpr int TripledPass = 1;

std::string DumpName(int dump) {
  char name[32];
  std::snprintf(name, sizeof name, "d%03d.json", dump);
  return name;
}

// Purchases of every kind the game commits at once (floors, boosters), level-ups with their bonus
// (collected, and once tripled by a video), the autosave and a trip to the background between
// them; each purchase and level-up is followed by a dump, written once it is committed.
std::string PlayScript() {
  std::string script =
      "dev finish-tutorial\nwait 2.5\ndump d000.json\ndev coins 1e12\ndev level 45\nwait 0.3\n"
      "tap 2/lockedObject/unlockedButton\nwait 0.5\ndump d001.json\n"
      "tap powerUpTabButton\nwait 0.7\n";
  int dump = 2;
  auto dumpLine = [&] { return "dump " + DumpName(dump++) + "\n"; };
  for (int pass = 0; pass < Passes; ++pass) {
    for (int booster = 0; booster < Boosters; ++booster) {
      script += "tap BoosterRow" + std::to_string(booster) + "/upgradeButton\nwait 0.3\n" + dumpLine();
    }
    // A full meter (no coins come with it), the level-up, then its bonus flies to the counter.
    script += "dev oxygen 1e300\nwait 1.2\ntap levelUpButton\nwait 0.6\n" + dumpLine();
    script += pass == TripledPass ? "dev ads reward\ntap x3Button\nwait 3\n" : "tap collectButton\nwait 2.5\n";
    script += dumpLine();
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

// The dumps a run wrote whole, in order (a dump cut short by the kill ends the list).
std::vector<Json> ReadDumps(const fs::path& folder) {
  std::vector<Json> dumps;
  for (int dump = 0;; ++dump) {
    auto state = ReadJson(folder / DumpName(dump));
    if (!state) break;
    dumps.push_back(std::move(*state));
  }
  return dumps;
}

// The game the rounds run: a copy with a copy of its assets, so that a build during the rounds
// cannot change either under them.
std::string& GameBinary() {
  static std::string binary = OXYGROVE_BINARY;
  return binary;
}

// An installed game's layout (bin/oxygrove reads share/oxygrove), which the game looks for first.
void CopyTheGame(const fs::path& root) {
  const fs::path binary(OXYGROVE_BINARY);
  fs::create_directories(root / "bin");
  fs::create_directories(root / "share");
  fs::copy_file(binary, root / "bin" / "oxygrove");
  fs::copy(binary.parent_path() / "assets", root / "share" / "oxygrove", fs::copy_options::recursive);
  GameBinary() = (root / "bin" / "oxygrove").string();
}

// Starts the game on `folder` with `script`; returns its process id.
pid_t StartGame(const fs::path& folder, const std::string& script, std::string* error = nullptr) {
  std::ofstream(folder / "run.script") << script;
  const std::string binary = GameBinary();
  const std::string data = (folder / "data").string();
  const std::string scriptPath = (folder / "run.script").string();
  // A quarter of the pixels: the rounds test the store, and the software renderer's frames are
  // most of a round's time.
  std::vector<std::string> words = {binary,       "--headless", "--window", "270x480",
                                    "--data-dir", data,         "--script", scriptPath};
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

// What the reference run paid and earned: each booster's price at each level it passed, each
// floor's price, and the bonus of each level it reached (the meter's target of that level).
struct Ledger {
  std::vector<std::map<int, double>> booster = std::vector<std::map<int, double>>(Boosters);
  std::vector<int> startLevel = std::vector<int>(Boosters);
  std::vector<double> floor;
  std::vector<bool> startUnlocked;
  double startCoins = 0;
  int jumpLevel = 0;  // the level the script jumps to; every level above it is a level-up
  std::map<int, double> bonus;
  int tripledLevel() const { return jumpLevel + 1 + TripledPass; }
};

Ledger ReadLedger(const std::vector<Json>& dumps) {
  Ledger ledger;
  for (size_t dump = 0; dump < dumps.size(); ++dump) {
    const Json& state = dumps[dump];
    for (int i = 0; i < Boosters; ++i) {
      const Json& booster = state["boosters"][i];
      ledger.booster[i][booster["level"].get<int>()] = booster["cost"].get<double>();
      if (dump == 0) ledger.startLevel[i] = booster["level"].get<int>();
    }
    const Json& floors = state["board"]["floors"];
    for (size_t f = 0; f < floors.size(); ++f) {
      if (ledger.floor.size() <= f) ledger.floor.push_back(floors[f]["unlockCost"].get<double>());
      if (dump == 0) ledger.startUnlocked.push_back(floors[f]["unlocked"].get<bool>());
    }
    const int level = state["level"]["index"].get<int>();
    if (dump == 0) ledger.startCoins = state["coins"].get<double>();
    if (dump == 1) ledger.jumpLevel = level;
    if (dump > 1 && level > ledger.jumpLevel) ledger.bonus[level] = state["level"]["max"].get<double>();
  }
  return ledger;
}

// Coins plus the price of everything owned: what the game was given and paid, if every purchase
// was paid.
std::optional<double> Worth(const Json& state, const Ledger& ledger, std::string& problem) {
  double worth = state["coins"].get<double>();
  for (int i = 0; i < Boosters; ++i) {
    const int level = state["boosters"][i]["level"].get<int>();
    for (int l = ledger.startLevel[i]; l < level; ++l) {
      auto price = ledger.booster[i].find(l);
      if (price == ledger.booster[i].end()) {
        problem = "booster " + std::to_string(i) + " reached level " + std::to_string(level) +
                  ", beyond what the script buys";
        return std::nullopt;
      }
      worth += price->second;
    }
  }
  const Json& floors = state["board"]["floors"];
  for (size_t f = 0; f < floors.size(); ++f) {
    const bool atStart = f < ledger.startUnlocked.size() && ledger.startUnlocked[f];
    if (floors[f]["unlocked"].get<bool>() && !atStart) worth += ledger.floor.at(f);
  }
  return worth;
}

// What a state at `level` may rightly be worth: the start, with or without the granted coins,
// plus one bonus for every level-up, the tripled one counted once or three times (a kill before
// its video ended leaves the plain bonus owed).
std::vector<double> RightfulWorths(const Ledger& ledger, int level) {
  double bonuses = 0;
  for (const auto& [reached, bonus] : ledger.bonus)
    if (reached <= level) bonuses += bonus;
  std::vector<double> worths;
  for (double given : {0.0, Granted}) {
    worths.push_back(ledger.startCoins + given + bonuses);
    if (level >= ledger.tripledLevel())
      worths.push_back(ledger.startCoins + given + bonuses + 2 * ledger.bonus.at(ledger.tripledLevel()));
  }
  return worths;
}

// Doubles near 1e12 with stored amounts of 15 significant digits: a hundred coins is far above
// their rounding and far below the cheapest bonus or price the script meets.
bool Matches(double worth, double rightful) { return std::abs(worth - rightful) <= 1e-10 * rightful + 1.0; }

enum class Fault { None, LostPurchase, UnpaidPurchase, WrongBonus, DamagedStore, Other };

struct Round {
  bool killed = false;
  Fault fault = Fault::None;
  std::string failure;
};

// A worth that matches no rightful one: a bonus missing or paid twice when the gap is one, else a
// purchase paid and not kept (less) or kept and not paid (more).
Round Mismatch(bool killed, double worth, const Ledger& ledger, int level) {
  const std::vector<double> rightful = RightfulWorths(ledger, level);
  double nearest = rightful.front();
  for (double candidate : rightful)
    if (std::abs(worth - candidate) < std::abs(worth - nearest)) nearest = candidate;
  const double gap = worth - nearest;
  const std::string numbers = "coins plus purchases are " + std::to_string(worth) + ", the game gave " +
                              std::to_string(nearest) + " with the bonuses up to level " + std::to_string(level);
  for (const auto& [reached, bonus] : ledger.bonus) {
    if (reached > level) continue;
    for (double times : {1.0, 2.0, 3.0})
      if (Matches(std::abs(gap), times * bonus))
        return {killed, Fault::WrongBonus,
                numbers + ": the bonus of level " + std::to_string(reached) +
                    (gap < 0 ? " was lost" : " was paid twice")};
  }
  if (gap < 0) return {killed, Fault::LostPurchase, numbers + ": a purchase was paid and not kept"};
  return {killed, Fault::UnpaidPurchase, numbers + ": a purchase was kept and not paid"};
}

// What the restart holds against the last dump written whole before the kill, which had been
// committed: no purchase and no level-up of it is gone.
Round AgainstCommitted(bool killed, const Json& state, const Json& committed) {
  for (int i = 0; i < Boosters; ++i) {
    if (state["boosters"][i]["level"].get<int>() < committed["boosters"][i]["level"].get<int>())
      return {killed, Fault::LostPurchase, "booster " + std::to_string(i) + " lost a level that had been committed"};
  }
  const Json& floors = committed["board"]["floors"];
  for (size_t f = 0; f < floors.size(); ++f) {
    if (floors[f]["unlocked"].get<bool>() && !state["board"]["floors"][f]["unlocked"].get<bool>())
      return {killed, Fault::LostPurchase, "floor " + std::to_string(f) + " lost an unlock that had been committed"};
  }
  if (state["level"]["index"].get<int>() < committed["level"]["index"].get<int>())
    return {killed, Fault::WrongBonus,
            "the level went back from " + committed["level"]["index"].dump() + " to " + state["level"]["index"].dump() +
                ", which had been committed"};
  return {killed, Fault::None, ""};
}

Round PlayRound(const fs::path& folder, const Ledger& ledger, int killAfterMs) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string error;
  const pid_t game = StartGame(folder, PlayScript(), &error);
  if (game < 0) return {false, Fault::Other, "the game did not start: " + error};
  std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
  kill(game, SIGKILL);
  const int ended = Wait(game);
  // A game that had ended by itself is not killed mid-play, though the signal reached its remains.
  const bool killed = WIFSIGNALED(ended) && WTERMSIG(ended) == SIGKILL;

  const std::vector<Json> dumps = ReadDumps(folder);
  const fs::path store = folder / "data" / "prefs.sqlite3";
  if (fs::exists(store)) {
    const std::string integrity = IntegrityOf(store);
    if (integrity != "ok") return {killed, Fault::DamagedStore, "integrity_check: " + integrity};
  }
  const pid_t check = StartGame(folder, CheckScript);
  const int status = Wait(check);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {killed, Fault::Other, "the restart did not end cleanly"};
  auto state = ReadJson(folder / "check.json");
  if (!state) return {killed, Fault::Other, "the restart wrote no state"};
  if (!fs::exists(store) || IntegrityOf(store) != "ok")
    return {killed, Fault::DamagedStore, "the store is damaged after the restart"};

  std::string problem;
  auto worth = Worth(*state, ledger, problem);
  if (!worth) return {killed, Fault::UnpaidPurchase, problem};
  const int level = (*state)["level"]["index"].get<int>();
  bool rightful = false;
  for (double candidate : RightfulWorths(ledger, level)) rightful = rightful || Matches(*worth, candidate);
  if (!rightful) return Mismatch(killed, *worth, ledger, level);
  if (!dumps.empty()) {
    Round round = AgainstCommitted(killed, *state, dumps.back());
    if (round.fault != Fault::None) return round;
  }
  fs::remove_all(folder);
  return {killed, Fault::None, ""};
}

int Setting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

TEST(KillHarnessTest, NoKillLosesACommittedPurchaseOrBonusOrLeavesOneUnpaid) {
  const int rounds = Setting("OXYGROVE_KILL_ROUNDS", 8);
  const int jobs = Setting("OXYGROVE_KILL_JOBS", 4);
  const fs::path root = fs::temp_directory_path() / ("oxygrove-kill-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  CopyTheGame(root);

  // The reference: the whole script, its prices and bonuses, and how long it takes.
  const fs::path reference = root / "reference";
  fs::create_directories(reference);
  const auto started = std::chrono::steady_clock::now();
  const pid_t game = StartGame(reference, PlayScript());
  ASSERT_GT(game, 0);
  const int status = Wait(game);
  const auto length = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reference run failed: see " << reference;
  const std::vector<Json> dumps = ReadDumps(reference);
  const Ledger ledger = ReadLedger(dumps);
  ASSERT_GT(ledger.booster[0].size(), 3u) << "the reference run bought nothing";
  ASSERT_EQ(ledger.bonus.size(), static_cast<size_t>(Passes)) << "the reference run did not level up every pass";
  {
    std::string problem;
    auto worth = Worth(dumps.back(), ledger, problem);
    ASSERT_TRUE(worth) << problem;
    EXPECT_EQ(dumps.back()["level"]["index"].get<int>(), ledger.jumpLevel + Passes);
    double earned = ledger.startCoins + Granted + 2 * ledger.bonus.at(ledger.tripledLevel());
    for (const auto& [reached, bonus] : ledger.bonus) earned += bonus;
    EXPECT_NEAR(*worth, earned, 1.0) << "the ledger does not add up without a kill";
  }

  std::mt19937 random(Setting("OXYGROVE_KILL_SEED", static_cast<int>(std::random_device{}() & 0x7fffffff)));
  std::uniform_int_distribution<int> moment(0, static_cast<int>(length.count()) + 200);
  std::vector<int> kills(rounds);
  for (int& kill : kills) kill = moment(random);

  std::atomic<int> next{0};
  std::atomic<int> killed{0};
  int finished = 0;
  const int progressStep = std::max(10, rounds / 20);
  std::mutex failuresMutex;
  std::map<Fault, int> faults;
  std::vector<std::string> failures;
  std::vector<std::thread> workers;
  const auto roundsStarted = std::chrono::steady_clock::now();
  for (int job = 0; job < jobs; ++job) {
    workers.emplace_back([&, job] {
      for (int round; (round = next++) < rounds;) {
        Round result = PlayRound(root / ("round-" + std::to_string(job)), ledger, kills[round]);
        if (result.killed) ++killed;
        std::lock_guard lock(failuresMutex);
        if (result.fault != Fault::None) {
          ++faults[result.fault];
          failures.push_back("round " + std::to_string(round) + " (killed after " + std::to_string(kills[round]) +
                             " ms): " + result.failure);
          fs::rename(root / ("round-" + std::to_string(job)), root / ("failed-" + std::to_string(round)));
        }
        // A long run says how far it is.
        if (++finished % progressStep == 0)
          std::cout << "kill harness: " << finished << " of " << rounds << " rounds, " << failures.size() << " failed"
                    << std::endl;
      }
    });
  }
  for (auto& worker : workers) worker.join();
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - roundsStarted).count();
  std::cout << "kill harness: " << rounds << " rounds in " << seconds << " s, " << killed << " killed mid-play, "
            << faults[Fault::LostPurchase] << " lost purchases, " << faults[Fault::UnpaidPurchase]
            << " unpaid purchases, " << faults[Fault::WrongBonus] << " lost or twice-paid bonuses, "
            << faults[Fault::DamagedStore] << " damaged stores, " << faults[Fault::Other] << " other failures\n";
  for (const auto& failure : failures) ADD_FAILURE() << failure;
  if (failures.empty()) fs::remove_all(root);
}

}  // namespace
