// Production, board-wide sums and saves, and the sell value of a deep generation.
// The board benchmarks report the time per floor, so equal figures across sizes mean the cost
// grows linearly with the board.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "core/EventBus.h"
#include "core/GameController.h"
#include "core/SectionSettings.h"
#include "economy/LevelData.h"
#include "economy/LevelManager.h"
#include "economy/Tree.h"
#include "economy/TreeResources.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"

namespace {

struct Catalogue {
  Catalogue() : resources(TreeResources::Load(TreeResources::PATH)) {
    for (auto& tree : resources->trees) {
      tree->upgrader.seed = 2;
      tree->upgrader.CurrentLevel(1500);
    }
  }
  std::unique_ptr<TreeResources> resources;
};

Catalogue& Trees() {
  static Catalogue catalogue;
  return catalogue;
}

// A board with the wallet and level it pays with and waits for.
struct BoardWorld {
  EventBus events;
  GameController wallet{events};
  LevelManager level{std::make_unique<LevelData>(3000, events)};
  std::unique_ptr<BoardManager> board;
};

// A board of `floors` unlocked floors with a grown tree in every slot.
std::unique_ptr<BoardWorld> FullBoard(int floors) {
  auto prefs = std::make_unique<MemoryPreferences>();
  prefs->SetString(SectionSettings::KEY_BoardData, "{}");  // an empty board document, read quietly
  Preferences::SetInstance(std::move(prefs));
  auto data = std::make_unique<BoardData>();
  data->currentBoardCount = floors;
  data->Board_First_Init = true;
  auto world = std::make_unique<BoardWorld>();
  world->board = std::make_unique<BoardManager>(std::make_unique<BoardStorage>(), std::move(data), world->wallet,
                                                world->level, nullptr);
  BoardManager* board = world->board.get();
  board->Load();
  auto& types = Trees().resources->trees;
  int next = 0;
  for (const auto& floor : board->BoardItems()) {
    floor->UnLocked(true);
    for (auto& slot : floor->Slots()) {
      Tree* type = types[next++ % types.size()].get();
      slot.AddTree(std::make_shared<PlantTree>(type, 1 + next % 2));
    }
  }
  return world;
}

void BM_PlantTreeGetOxigen(benchmark::State& state) {
  PlantTree planted(Trees().resources->trees[3].get(), 2);
  for (auto _ : state) benchmark::DoNotOptimize(planted.GetOxigen());
}
BENCHMARK(BM_PlantTreeGetOxigen);

void BM_TotalPlantTreeDps(benchmark::State& state) {
  auto board = FullBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(board->board->TotalPlantTreeDps());
  state.counters["perFloor"] =
      benchmark::Counter(static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TotalPlantTreeDps)->Arg(5)->Arg(300)->Arg(3000);

void BM_BoardManagerSave(benchmark::State& state) {
  auto board = FullBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) board->board->Save();
  state.counters["perFloor"] =
      benchmark::Counter(static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BoardManagerSave)->Arg(5)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_GetOxigenSellTreeGeneration10(benchmark::State& state) {
  Tree& tree = *Trees().resources->trees[0];
  int seed = tree.upgrader.seed;
  tree.upgrader.seed = 10;
  for (auto _ : state) benchmark::DoNotOptimize(tree.GetOxigenSellTree(1500, 10));
  tree.upgrader.seed = seed;
}
BENCHMARK(BM_GetOxigenSellTreeGeneration10)->Unit(benchmark::kMicrosecond);

}  // namespace
