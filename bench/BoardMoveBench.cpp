// What one move of a dragged tree costs: the two trees trade slots and the board is saved durably
// to a real store (the save of every displacement and sale), on a board of 5 floors (a new game)
// and of 100 floors full of trees. The store lives under the system's temp folder (or
// OXYGROVE_BENCH_DIR), which must be a real disk for the sync to mean anything.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "board/BoardItem.h"
#include "board/BoardItemSlot.h"
#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "economy/Tree.h"
#include "economy/TreeManager.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "session/GameSession.h"

namespace {

std::string AssetsRoot() {
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path beside = std::filesystem::path(base) / ".." / "assets";
    SDL_free(base);
    if (std::filesystem::exists(beside / "data")) return beside.string();
  }
  return OXYGROVE_SOURCE_ASSETS;
}

std::string MakeFolder() {
  const char* base = std::getenv("OXYGROVE_BENCH_DIR");
  std::string pattern =
      (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "oxygrove-move-bench-XXXXXX";
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

void BM_MoveSavedAtOnce(benchmark::State& state) {
  const std::string folder = MakeFolder();
  auto store = SqlitePreferences::Open(folder);
  if (!store) return state.SkipWithError("cannot open the store");
  Engine::Instance().Reset();
  Preferences::SetInstance(std::move(store));
  Resources::SetRoot(AssetsRoot());
  {
    GameSession session;
    session.CreateTreeCatalogue();
    BoardManager& board = session.Board();
    while (board.CurrentBoardCount() < state.range(0)) board.CreateNewBoardItem();
    const std::vector<Tree*>& types = TreeManager::Instance()->Trees();
    for (Tree* type : types) type->Plant();
    int n = 0;
    for (const auto& floor : board.BoardItems()) {
      floor->UnLocked(true);
      for (BoardItemSlot& slot : floor->Slots())
        slot.AddTree(std::make_shared<PlantTree>(types[n++ % types.size()], 1));
    }
    board.Save();
    BoardItemSlot& first = board.BoardItems()[0]->Slots()[0];
    BoardItemSlot& second = board.BoardItems()[1]->Slots()[3];
    for (auto _ : state) board.SwapTrees(first, second);
    state.counters["documentBytes"] = static_cast<double>(Preferences::Instance().GetString("KEY_BoardData").size());
  }
  Engine::Instance().Reset();
  Preferences::SetInstance(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_MoveSavedAtOnce)->ArgName("floors")->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
