// The cost of a save: a flush of 100 changed keys and of one 1 MB value, durable (Full) and
// crash-safe (Normal). The store lives in a fresh folder under the system's temp folder (or
// OXYGROVE_BENCH_DIR), which must be a real disk for the sync to mean anything.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchFolder.h"
#include "platform/prefs/SqlitePreferences.h"

namespace {

Preferences::Durability DurabilityOf(const benchmark::State& state) {
  return state.range(0) ? Preferences::Durability::Full : Preferences::Durability::Normal;
}

void BM_Flush100ChangedKeys(benchmark::State& state) {
  BenchFolder folder("oxygrove-prefs-bench-");
  auto store = SqlitePreferences::Open(folder.Path());
  if (!store) return state.SkipWithError("cannot open the store");
  int32_t round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < 100; ++i) store->SetInt("key" + std::to_string(i), round);
    if (!store->Flush(DurabilityOf(state))) return state.SkipWithError("flush failed");
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Flush100ChangedKeys)->ArgName("full")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_FlushOneMegabyteValue(benchmark::State& state) {
  BenchFolder folder("oxygrove-prefs-bench-");
  auto store = SqlitePreferences::Open(folder.Path());
  if (!store) return state.SkipWithError("cannot open the store");
  std::string value(1 << 20, 'x');
  int round = 0;
  for (auto _ : state) {
    // A whole new document each time: SQLite skips rewriting pages whose bytes did not change.
    std::fill(value.begin(), value.end(), static_cast<char>('a' + ++round % 26));
    store->SetString("KEY_TreeData", value);
    if (!store->Flush(DurabilityOf(state))) return state.SkipWithError("flush failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(value.size()));
}
BENCHMARK(BM_FlushOneMegabyteValue)->ArgName("full")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// What a save point costs when nothing changed: the floor under both figures above.
void BM_FlushNothingChanged(benchmark::State& state) {
  BenchFolder folder("oxygrove-prefs-bench-");
  auto store = SqlitePreferences::Open(folder.Path());
  if (!store) return state.SkipWithError("cannot open the store");
  store->SetInt("key", 1);
  store->Flush();
  for (auto _ : state) benchmark::DoNotOptimize(store->Flush(DurabilityOf(state)));
}
BENCHMARK(BM_FlushNothingChanged)->ArgName("full")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
