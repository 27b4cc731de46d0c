// The cost of saving the game at 10, 300 and 3,000 floors, every floor unlocked and every slot
// planted, built with the game's own classes (play cannot open 3,000 floors) on the store on disk:
// a fresh folder under the system's temp folder, or under OXYGROVE_BENCH_DIR, which must be a real
// disk for the syncs to mean anything. For each size it prints:
//   - SaveGame (one durable save after one floor changed, and after every floor changed) against
//     writing the same bytes to a file and syncing it;
//   - the worst and the median frame of the game's models (the session, its ticker, Bootstrap and
//     the coin autosave; the views' part of a frame is not in it) from the first frame after a
//     start on that save, while the coin autosave runs every second and a purchase asks for a
//     save point every second;
//   - the start (the store opened, the catalogues and the board read) and the quit a second later,
//     after one floor changed (the save and the teardown), against those of a new game with an
//     empty board.
// Figures are medians of several runs, in milliseconds of wall time on the main thread.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../BenchFolder.h"
#include "../FullBoard.h"
#include "SaveMeasures.h"
#include "board/BoardData.h"
#include "board/BoardItem.h"
#include "board/BoardManager.h"
#include "core/GameController.h"
#include "core/SavePoint.h"
#include "economy/LevelManager.h"
#include "economy/Tree.h"
#include "economy/TreeManager.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/scene/Engine.h"
#include "platform/time/Clock.h"
#include "session/Bootstrap.h"
#include "session/GameScene.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr int kSaveRuns = 15;
constexpr int kFrames = 60 * 12;
constexpr int kStartRuns = 5;
const int kSizes[] = {10, 300, 3000};

using Clock_ = std::chrono::steady_clock;

double MsSince(Clock_::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock_::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The store on disk, counting the bytes of the values written to it since the last Take.
class CountingStore : public Preferences {
 public:
  explicit CountingStore(std::unique_ptr<SqlitePreferences> store) : store(std::move(store)) {}

  std::string GetString(const std::string& key, const std::string& fallback = "") const override {
    return store->GetString(key, fallback);
  }
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const override { return store->GetInt(key, fallback); }
  float GetFloat(const std::string& key, float fallback = 0.0f) const override {
    return store->GetFloat(key, fallback);
  }
  void SetString(const std::string& key, const std::string& value) override {
    written += value.size();
    store->SetString(key, value);
  }
  std::shared_ptr<const std::string> GetSharedString(const std::string& key) const override {
    return store->GetSharedString(key);
  }
  void SetSharedString(const std::string& key, std::shared_ptr<const std::string> value) override {
    written += value ? value->size() : 0;
    store->SetSharedString(key, std::move(value));
  }
  void SetInt(const std::string& key, int32_t value) override {
    written += sizeof value;
    store->SetInt(key, value);
  }
  void SetFloat(const std::string& key, float value) override {
    written += sizeof value;
    store->SetFloat(key, value);
  }
  bool HasKey(const std::string& key) const override { return store->HasKey(key); }
  void DeleteKey(const std::string& key) override { store->DeleteKey(key); }
  void DeleteAll() override { store->DeleteAll(); }
  bool Flush(Durability durability) override { return store->Flush(durability); }
  void MarkPrepared() override { store->MarkPrepared(); }
  bool FlushPrepared(Durability durability) override { return store->FlushPrepared(durability); }

  size_t TakeWritten() { return std::exchange(written, 0); }

 private:
  std::unique_ptr<SqlitePreferences> store;
  size_t written = 0;
};

CountingStore& OpenStore(const std::string& folder) {
  Preferences::SetInstance(nullptr);  // the earlier connection closes first
  auto store = SqlitePreferences::Open(folder);
  if (!store) {
    std::fprintf(stderr, "cannot open the store in %s\n", folder.c_str());
    std::exit(1);
  }
  auto counting = std::make_unique<CountingStore>(std::move(store));
  CountingStore& made = *counting;
  Preferences::SetInstance(std::move(counting));
  return made;
}

// The game scene's models, with the board and the level made as the board view's start makes them.
void StartGame() {
  Engine::Instance().Reset();
  GameScene::Build();
  BoardManager::Instance();
  LevelManager::Instance();
}

struct SaveFigures {
  double ms = 0;
  size_t bytes = 0;
  double rawMs = 0;
};

SaveFigures MeasureSaveGame(const std::string& folder, CountingStore& store, const std::function<void(int)>& change) {
  std::vector<double> runs;
  size_t bytes = 0;
  for (int run = 0; run < kSaveRuns; ++run) {
    change(run);
    store.TakeWritten();
    const auto start = Clock_::now();
    Bootstrap::Instance()->SaveGame();
    runs.push_back(MsSince(start));
    bytes = std::max(bytes, store.TakeWritten());
  }
  return {Median(runs), bytes, SaveMeasures::RawWriteAndSyncMs(folder, bytes, kSaveRuns)};
}

struct FrameFigures {
  double medianMs = 0;
  double worstMs = 0;
};

// Frames as the app runs them, from the first after a start on the stored game.
FrameFigures MeasureFrames(const std::string& folder) {
  OpenStore(folder);
  StartGame();
  GameController::Instance()->timeDelayToSaveCoin = 1;
  auto& clock = static_cast<ManualClock&>(Clock::Instance());
  std::vector<double> frames;
  frames.reserve(kFrames);
  for (int frame = 0; frame < kFrames; ++frame) {
    clock.Advance(kFrame);
    const auto start = Clock_::now();
    GameController::Instance()->AddCoin(1);  // a tap
    if (frame % 60 == 30) {
      SaveMeasures::ChangeFloor(frame / 60);
      SavePoint::Request("bench purchase");
    }
    Engine::Instance().Step(kFrame);
    Preferences::Instance().MarkPrepared();
    frames.push_back(MsSince(start));
  }
  Bootstrap::Instance()->WaitForBackgroundSave();
  return {Median(frames), *std::max_element(frames.begin(), frames.end())};
}

struct LifeFigures {
  double startMs = 0;
  double quitMs = 0;
};

void PlayFrames(int count) {
  auto& clock = static_cast<ManualClock&>(Clock::Instance());
  for (int frame = 0; frame < count; ++frame) {
    clock.Advance(kFrame);
    Engine::Instance().Step(kFrame);
    Preferences::Instance().MarkPrepared();
  }
}

// Starts on the stored game, plays a second and quits it (the quit's save after one change),
// several times.
LifeFigures MeasureStartAndQuit(const std::string& folder) {
  std::vector<double> starts, quits;
  for (int run = 0; run < kStartRuns; ++run) {
    Engine::Instance().Reset();
    auto start = Clock_::now();
    OpenStore(folder);
    StartGame();
    starts.push_back(MsSince(start));
    PlayFrames(60);
    SaveMeasures::ChangeFloor(run);
    start = Clock_::now();
    Engine::Instance().Shutdown();
    quits.push_back(MsSince(start));
  }
  return {Median(starts), Median(quits)};
}

struct SizeFigures {
  int floors = 0;
  size_t storedBytes = 0;
  SaveFigures oneFloor, everyFloor;
  FrameFigures frames;
  LifeFigures life;
};

SizeFigures MeasureSize(int floors) {
  BenchFolder folder("oxygrove-save-cost-");
  SizeFigures figures;
  figures.floors = floors;
  CountingStore& store = OpenStore(folder.Path());
  StartGame();
  if (floors > 0) FullBoard::Fill(floors);
  Bootstrap::Instance()->SaveGame();
  figures.oneFloor = MeasureSaveGame(folder.Path(), store, SaveMeasures::ChangeFloor);
  figures.everyFloor = MeasureSaveGame(folder.Path(), store, [](int) { SaveMeasures::ChangeEveryFloor(); });
  figures.storedBytes = store.GetString("KEY_BoardData").size();
  Engine::Instance().Shutdown();
  figures.frames = MeasureFrames(folder.Path());
  Engine::Instance().Shutdown();
  figures.life = MeasureStartAndQuit(folder.Path());
  Engine::Instance().Reset();
  Preferences::SetInstance(nullptr);
  return figures;
}

}  // namespace

// Sizes to measure may be given on the command line (default 10 300 3000).
int main(int argc, char** argv) {
  // The stress boards hold more floors than any level opens: they load whole.
  BoardData::KeepLevelBoundOffForBenchmarks(true);
  Clock::SetInstance(std::make_unique<ManualClock>(DateTime::FromUnixSeconds(1'700'000'000)));
  const SizeFigures empty = MeasureSize(0);  // a new game: the first five floors, empty
  std::vector<SizeFigures> sizes;
  std::vector<int> floorCounts(std::begin(kSizes), std::end(kSizes));
  if (argc > 1) floorCounts.clear();
  for (int i = 1; i < argc; ++i) floorCounts.push_back(std::max(1, std::atoi(argv[i])));
  for (int floors : floorCounts) sizes.push_back(MeasureSize(floors));

  std::printf("## Saves (ms of wall time on the main thread, medians)\n\n");
  std::printf("| measure | new game |");
  for (const auto& size : sizes) std::printf(" %d floors |", size.floors);
  std::printf(" goal |\n|---|---|");
  for (size_t i = 0; i < sizes.size(); ++i) std::printf("---|");
  std::printf("---|\n");
  auto row = [&](const char* name, const char* goal, const std::function<std::string(const SizeFigures&)>& cell) {
    std::printf("| %s | %s |", name, cell(empty).c_str());
    for (const auto& size : sizes) std::printf(" %s |", cell(size).c_str());
    std::printf(" %s |\n", goal);
  };
  auto text = [](const char* format, auto... values) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer);
  };
  row("board document (KB)", "", [&](const SizeFigures& s) { return text("%.0f", s.storedBytes / 1024.0); });
  for (const auto& choice : {std::pair{"SaveGame, one floor changed", &SizeFigures::oneFloor},
                             std::pair{"SaveGame, every floor changed", &SizeFigures::everyFloor}}) {
    // A plain copy: lambdas cannot capture structured bindings with every compiler we build with.
    const char* name = choice.first;
    SaveFigures SizeFigures::*pick = choice.second;
    row(name, "", [&](const SizeFigures& s) {
      const SaveFigures& f = s.*pick;
      return text("%.2f (%.0f KB)", f.ms, f.bytes / 1024.0);
    });
    row("  against a raw write+fsync of the same bytes", "within 3x", [&](const SizeFigures& s) {
      const SaveFigures& f = s.*pick;
      return text("%.2fx (raw %.2f)", f.ms / f.rawMs, f.rawMs);
    });
  }
  row("frame while the autosave and save points run: median / worst", "",
      [&](const SizeFigures& s) { return text("%.2f / %.2f", s.frames.medianMs, s.frames.worstMs); });
  row("  worst against the median plus one frame budget", "at most 1.0x",
      [&](const SizeFigures& s) { return text("%.2fx", s.frames.worstMs / (s.frames.medianMs + kFrameBudgetMs)); });
  row("start (store opened, catalogues and board read)", "",
      [&](const SizeFigures& s) { return text("%.1f (%.2fx)", s.life.startMs, s.life.startMs / empty.life.startMs); });
  // Its save writes the changed board's document durably, a new game's a few kilobytes: the quit
  // against an empty board's with nothing changed is the cost table's row (oxygrove_cost).
  row("quit a second after a floor changed (save and teardown), against a new game's", "",
      [&](const SizeFigures& s) { return text("%.1f (%.2fx)", s.life.quitMs, s.life.quitMs / empty.life.quitMs); });
  Clock::SetInstance(nullptr);
  return 0;
}
