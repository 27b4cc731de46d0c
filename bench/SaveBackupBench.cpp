// The cost of keeping the save safe, on a store of the size of a grown game (a 1 MB board record
// beside 200 small keys): one backup copy (what the worker thread or a pause pays), the main
// thread's share of a backup taken after a save point (starting the worker), and an export and an
// import check of the same store as text. OXYGROVE_BENCH_DIR names the folder, as for PrefsBench.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchFolder.h"
#include "platform/prefs/SaveText.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/prefs/StoreBackups.h"
#include "platform/prefs/StoreRows.h"

namespace {

std::unique_ptr<SqlitePreferences> GrownStore(const std::string& folder) {
  auto store = SqlitePreferences::Open(folder);
  if (!store) return nullptr;
  std::string board;
  while (board.size() < (1 << 20)) board += R"({"index":12,"unlocked":true,"slots":{"0":{"oak":{"seed":3}}}},)";
  store->SetString("KEY_BoardData", board);
  for (int i = 0; i < 200; ++i) store->SetInt("key" + std::to_string(i), i);
  store->Flush();
  return store;
}

// A grown game's store in a folder of its own, its backups, and the moment of the next one.
struct GrownGame {
  BenchFolder folder{"oxygrove-backup-bench-"};
  std::unique_ptr<SqlitePreferences> store = GrownStore(folder.Path());
  StoreBackups backups{store ? store->FilePath() : folder.Path() + "/prefs.sqlite3"};
  DateTime moment = DateTime::FromCivil(2026, 12, 23, 12);

  DateTime NextMoment() { return moment = moment.AddSeconds(1); }
};

void BM_BackupCopy(benchmark::State& state) {
  GrownGame game;
  if (!game.store) return state.SkipWithError("cannot open the store");
  for (auto _ : state) {
    if (!game.backups.TakeNow(game.NextMoment())) return state.SkipWithError("the copy failed");
  }
  state.counters["kept"] = static_cast<double>(game.backups.List().size());
}
BENCHMARK(BM_BackupCopy)->Unit(benchmark::kMillisecond);

// What the frame pays when a backup is due after a save point: the copy itself runs on the worker.
void BM_BackupStartedFromTheFrame(benchmark::State& state) {
  GrownGame game;
  if (!game.store) return state.SkipWithError("cannot open the store");
  for (auto _ : state) {
    game.backups.TakeInBackground(game.NextMoment());
    state.PauseTiming();
    game.backups.WaitForBackground();
    state.ResumeTiming();
  }
}
// The copy waited for outside the timing takes far longer than what is timed: a fixed count.
BENCHMARK(BM_BackupStartedFromTheFrame)->Iterations(50)->Unit(benchmark::kMicrosecond);

void BM_ExportAndCheckAsText(benchmark::State& state) {
  GrownGame game;
  if (!game.store) return state.SkipWithError("cannot open the store");
  size_t textBytes = 0;
  for (auto _ : state) {
    std::string error;
    auto rows = StoreRows::ReadFile(game.store->FilePath(), &error);
    if (!rows) return state.SkipWithError("cannot read the store");
    const std::string text = SaveText::Encode(*rows, "2026-12-23T12:00:00Z");
    SaveText::Refusal refusal;
    if (!SaveText::Decode(text, &refusal)) return state.SkipWithError("the text does not read back");
    textBytes = text.size();
  }
  state.counters["text_bytes"] = static_cast<double>(textBytes);
}
BENCHMARK(BM_ExportAndCheckAsText)->Unit(benchmark::kMillisecond);

}  // namespace
