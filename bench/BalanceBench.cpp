// The balance lab's speed: one simulated day of each strategy, reported as the time a simulated
// day takes (a week is seven of them). The greedy day costs most: gold rain keeps every grown tree
// tapping ten times a second for most of it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/log/Log.h"
#include "sim/BalanceRun.h"

namespace {

void SimulatedDay(benchmark::State& state, const std::string& strategy) {
  Log::SetConsole(false);
  BalanceRun::Settings settings;
  settings.strategy.name = strategy;
  settings.days = 1;
  for (auto _ : state) {
    std::string error;
    const BalanceRun::Result result = BalanceRun::Run(settings, error);
    if (!error.empty()) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(result.samples.size());
  }
  Log::SetConsole(true);
}

void BM_SimulatedDayGreedy(benchmark::State& state) { SimulatedDay(state, "greedy"); }
void BM_SimulatedDayTapper(benchmark::State& state) { SimulatedDay(state, "tapper"); }
void BM_SimulatedDayIdle(benchmark::State& state) { SimulatedDay(state, "idle"); }

BENCHMARK(BM_SimulatedDayGreedy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SimulatedDayTapper)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SimulatedDayIdle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
