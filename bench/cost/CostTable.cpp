// The cost table: what a frame, the board's production, starting and quitting cost on boards of
// 10, 300 and 3,000 floors (every floor open, every slot holding a grown tree, gold rain's auto-tap
// on), each set against its own baseline measured in the same run: a bare SDL loop replaying the
// frame's visible draw calls, a bare loop of the same production calls, an empty save. Every
// size runs in a process of its own (forked), so memory and caches of one do not reach another,
// in rounds (three unless --rounds says), the sizes by turns; each figure is its rounds' median.
// Release build, headless software renderer:
//   build-release/bench/cost/oxygrove_cost [--minute S] [--floors N] [--rounds R]
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../ThreadClock.h"
#include "CountingAllocator.h"
#include "DrawRecorder.h"
#include "FullBoardSave.h"
#include "SaveMeasures.h"
#include "app/GameScreen.h"
#include "board/BoardData.h"
#include "board/BoardItem.h"
#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "board/view/BoardView.h"
#include "core/GameController.h"
#include "core/SavePoint.h"
#include "core/SectionSettings.h"
#include "economy/LevelManager.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/input/EventSystem.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/ScrollRect.h"
#include "session/Bootstrap.h"
#include "session/GameScene.h"
#include "session/GameSession.h"
#if __has_include("board/ProductionSchedule.h")
#include "board/Production.h"
#define OXYGROVE_BOARD_PRODUCTION 1
#endif

namespace {

namespace fs = std::filesystem;
constexpr float FrameSeconds = 1.0f / 60;
constexpr int WarmUpFrames = 120;
constexpr int MeasuredFrames = 300;

double WallMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double ResidentMb() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string AssetsRoot() {
  if (char* base = SDL_GetBasePath()) {
    fs::path beside = fs::path(base) / ".." / ".." / "assets";
    SDL_free(base);
    if (fs::is_directory(beside / "fonts")) return beside.lexically_normal().string();
  }
  return OXYGROVE_SOURCE_ASSETS;
}

// What one board size measures; sent from the child process to the parent as plain bytes.
struct Figures {
  int floors = 0;
  double startMs = 0, startViewsMs = 0, quitMs = 0, quitSaveMs = 0;
  double frameMs = 0, replayMs = 0;
  double simulationMs = 0, shownSimulationMs = 0, bareSimulationMs = 0;
  double scrollMedianMs = 0, scrollWorstMs = 0, rescrollWorstMs = 0;
  double allocationsPerFrame = 0, replayAllocationsPerFrame = 0;
  int issuedCalls = 0, visibleCalls = 0;
  double residentFirstFrameMb = 0, residentAfterMinuteMb = 0;
  double saveMb = 0;
  double saveGameMs = 0, rawSaveMs = 0, saveFrameMedianMs = 0, saveFrameWorstMs = 0;
  bool ok = false;
};

class Scene {
 public:
  Scene() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // As the game's headless mode: the window's frame stays plain memory (see App::StartVideo).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("cost", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    native = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    Resources::SetRoot(AssetsRoot());
    renderer = std::make_unique<Renderer>(native, AssetsRoot());
    Renderer::SetCurrent(renderer.get());
    Clock::SetInstance(std::make_unique<ManualClock>(DateTime::FromCivil(2026, 6, 1, 12, 0, 0)));
  }
  ~Scene() {
    Renderer::SetCurrent(nullptr);
    renderer.reset();
    SDL_DestroyRenderer(native);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void Frame() {
    static_cast<ManualClock&>(Clock::Instance()).Advance(FrameSeconds);
    renderer->BeginFrame();
    renderer->Clear(Color::FromHex("#87C5E8"));
    Engine::Instance().Step(FrameSeconds);
    renderer->EndFrame();
  }
  static void TearDown() {
    Engine::Instance().Reset();
    TweenManager::Clear();
    EventSystem::Reset();
    StateDump::Clear();
    ScriptCommands::Clear();
  }
  SDL_Renderer* Native() const { return native; }

 private:
  SDL_Window* window = nullptr;
  SDL_Renderer* native = nullptr;
  std::unique_ptr<Renderer> renderer;
};

#ifdef OXYGROVE_BOARD_PRODUCTION
// The board's production of MeasuredFrames frames, then the same production calls in a bare
// loop: the draws of the trees that came due each frame, the auto-tap ticks' two draws per grown
// tree, one credit of coins and oxygen per frame.
void MeasureSimulation(Figures& figures) {
  GameSession& session = *GameSession::Current();
  Production& production = session.Productions();
  BoardManager& board = *BoardManager::Instance();
  const auto& floors = board.BoardItems();
  auto grown = [&](int floor, int slot) -> const PlantTree* {
    const BoardItemSlot& s = floors[floor]->Slots()[slot];
    return s.Looked() || s.GetPlantTree()->Planting() ? nullptr : s.GetPlantTree().get();
  };
  std::vector<const PlantTree*> everyTree;
  for (int f = 0; f < static_cast<int>(floors.size()); ++f)
    for (int s = 0; s < BoardItem::SlotCount; ++s)
      if (const PlantTree* tree = grown(f, s)) everyTree.push_back(tree);

  // The same frames' due trees, worked out on a copy of the schedule beforehand.
  const double start = Time::TotalTime();
  ProductionSchedule copy = production.Schedule();
  std::vector<std::vector<const PlantTree*>> due(MeasuredFrames);
  for (int i = 0; i < MeasuredFrames; ++i)
    copy.RunDue(start + (i + 1) * FrameSeconds, [&](int f, int s) {
      if (const PlantTree* tree = grown(f, s)) due[i].push_back(tree);
    });

  // The model's pass alone (what the bare loop does too), then again with the board view told of
  // the trees on screen (their numbers, bubbles and bounces).
  const double simulationStart = ThreadCpuMs();
  for (int i = 0; i < MeasuredFrames; ++i) production.CreditBoard(board, start + (i + 1) * FrameSeconds, nullptr);
  figures.simulationMs = (ThreadCpuMs() - simulationStart) / MeasuredFrames;
  BoardView* observer = BoardView::Instance();
  const double shownStart = ThreadCpuMs();
  for (int i = MeasuredFrames; i < 2 * MeasuredFrames; ++i)
    production.CreditBoard(board, start + (i + 1) * FrameSeconds, observer);
  figures.shownSimulationMs = (ThreadCpuMs() - shownStart) / MeasuredFrames;

  GameController& wallet = *GameController::Instance();
  LevelManager& level = *LevelManager::Instance();
  const double bareStart = ThreadCpuMs();
  for (int i = 0; i < MeasuredFrames; ++i) {
    double coins = 0, oxygen = 0;
    for (const PlantTree* tree : due[i]) {
      const double made = tree->GetOxigen().value;
      coins += made;
      oxygen += made;
    }
    if (i % 6 == 0)
      for (const PlantTree* tree : everyTree) {
        oxygen += tree->GetOxigen().value;
        coins += tree->GetOxigen().value;
      }
    wallet.AddCoin(coins);
    level.AddOxigen(oxygen);
  }
  figures.bareSimulationMs = (ThreadCpuMs() - bareStart) / MeasuredFrames;
}
#endif

// SaveGame with every floor changed against a raw write and sync of the board document's bytes,
// then the worst frame (wall time: the save's part on the main thread included) while the coin
// autosave runs every second and a purchase asks for a save point every second.
void MeasureSaves(Figures& figures, const fs::path& dir, Scene& scene) {
  constexpr int Runs = 7;
  std::vector<double> saves;
  for (int run = 0; run < Runs; ++run) {
    SaveMeasures::ChangeEveryFloor();
    const double begin = WallMs();
    Bootstrap::Instance()->SaveGame();
    saves.push_back(WallMs() - begin);
  }
  figures.saveGameMs = Median(saves);
  const size_t bytes = Preferences::Instance().GetString(SectionSettings::KEY_BoardData).size();
  figures.rawSaveMs = SaveMeasures::RawWriteAndSyncMs(dir.string(), bytes, Runs);

  GameController::Instance()->timeDelayToSaveCoin = 1;
  // The marks the saves above toggled are drawn first here, unmeasured: art drawn for the first
  // time is the scroll's row, not the save's.
  for (int i = 0; i < 60; ++i) scene.Frame();
  std::vector<double> frames;
  for (int i = 0; i < 600; ++i) {
    if (i % 60 == 30) {
      SaveMeasures::ChangeFloor(i / 60);
      SavePoint::Request("bench purchase");
    }
    const double begin = WallMs();
    scene.Frame();
    Preferences::Instance().MarkPrepared();  // as the app ends a frame
    frames.push_back(WallMs() - begin);
  }
  Bootstrap::Instance()->WaitForBackgroundSave();
  figures.saveFrameMedianMs = Median(frames);
  figures.saveFrameWorstMs = *std::max_element(frames.begin(), frames.end());
}

// Only the starts and quits, for a profile of them (--starts-only).
bool startsOnly = false;

Figures MeasureBoard(int floors, double minuteSeconds) {
  Figures figures;
  figures.floors = floors;
  const fs::path dir = fs::temp_directory_path() / ("oxygrove-cost-" + std::to_string(getpid()));
  fs::create_directories(dir);
  Scene scene;
  FullBoardSave::Write(dir.string(), floors);
  figures.saveMb = static_cast<double>(FullBoardSave::StoreBytes(dir.string())) / (1024.0 * 1024.0);

  // Start: the store opened, the game scene and screen built from it, the first frame drawn.
  // Quit: the quit save, then the scene torn down and the store closed. Three of each, the median.
  double viewsMs = 0;
  auto start = [&] {
    const double begin = WallMs();
    Preferences::SetInstance(SqlitePreferences::Open(dir.string()));
    GameScene::Build();
    // The board's model loads on its first use (the board view's start): counted with the models.
    BoardManager::Instance();
    const double models = WallMs();
    GameScreen::Build();
    scene.Frame();
    viewsMs = WallMs() - models;
    return WallMs() - begin;
  };
  auto quit = [&](double& saveMs) {
    const double begin = WallMs();
    if (Bootstrap* bootstrap = Bootstrap::Instance()) bootstrap->SaveGame();
    saveMs = WallMs() - begin;
    Scene::TearDown();
    Preferences::SetInstance(nullptr);
    return WallMs() - begin;
  };
  std::vector<double> starts, startViews, quits, quitSaves;
  for (int i = 0; i < 3; ++i) {
    starts.push_back(start());
    startViews.push_back(viewsMs);
    double saveMs = 0;
    quits.push_back(quit(saveMs));
    quitSaves.push_back(saveMs);
  }
  figures.startMs = Median(starts);
  figures.startViewsMs = Median(startViews);
  figures.quitMs = Median(quits);
  figures.quitSaveMs = Median(quitSaves);
  if (startsOnly) {
    fs::remove_all(dir);
    figures.ok = true;
    return figures;
  }
  start();
  figures.residentFirstFrameMb = ResidentMb();

  SectionSettings::goldRainActivate = true;
  if (BoardView* board = BoardView::Instance()) board->StartAutoTapOptimize();
  for (int i = 0; i < WarmUpFrames; ++i) scene.Frame();

  // The measured frames are recorded as they run and replayed bare afterwards, so the replay
  // draws the very frames measured. One frame recorded first makes room for them: recording
  // the measured frames allocates nothing.
  DrawRecorder::Start(1);
  scene.Frame();
  DrawRecorder::FrameDone();
  DrawRecorder::Stop();
  std::vector<double> frames;
  frames.reserve(MeasuredFrames);
  DrawRecorder::Start(MeasuredFrames);
  const uint64_t allocationsBefore = CountingAllocator::Allocations();
  for (int i = 0; i < MeasuredFrames; ++i) {
    const double begin = ThreadCpuMs();
    scene.Frame();
    frames.push_back(ThreadCpuMs() - begin);
    DrawRecorder::FrameDone();
  }
  figures.allocationsPerFrame =
      static_cast<double>(CountingAllocator::Allocations() - allocationsBefore) / MeasuredFrames;
  figures.frameMs = Median(frames);
  DrawRecorder::Stop();
  figures.issuedCalls = DrawRecorder::IssuedCalls();
  figures.visibleCalls = DrawRecorder::VisibleCalls();

  for (int i = 0; i < 30; ++i) DrawRecorder::ReplayFrame(scene.Native(), i);
  std::vector<double> replays;
  replays.reserve(MeasuredFrames);
  const uint64_t replayAllocationsBefore = CountingAllocator::Allocations();
  for (int i = 0; i < MeasuredFrames; ++i) {
    const double begin = ThreadCpuMs();
    DrawRecorder::ReplayFrame(scene.Native(), i);
    replays.push_back(ThreadCpuMs() - begin);
  }
  figures.replayAllocationsPerFrame =
      static_cast<double>(CountingAllocator::Allocations() - replayAllocationsBefore) / MeasuredFrames;
  figures.replayMs = Median(replays);
  DrawRecorder::Release();

#ifdef OXYGROVE_BOARD_PRODUCTION
  MeasureSimulation(figures);
#endif

  // A scroll from the bottom of the board to its top over ten seconds, frame by frame; then down
  // and up again, the art of the way up drawn once already.
  std::vector<double> scrollFrames;
  constexpr int ScrollFrames = 600;
  auto scroll = [&](float from, float to) {
    std::vector<double> times;
    if (BoardView* board = BoardView::Instance(); board && board->GetScrollRect())
      for (int i = 1; i <= ScrollFrames; ++i) {
        board->GetScrollRect()->SetVerticalNormalizedPosition(from +
                                                              (to - from) * static_cast<float>(i) / ScrollFrames);
        const double begin = ThreadCpuMs();
        scene.Frame();
        times.push_back(ThreadCpuMs() - begin);
      }
    scrollFrames.insert(scrollFrames.end(), times.begin(), times.end());
    return times.empty() ? 0.0 : *std::max_element(times.begin(), times.end());
  };
  figures.scrollWorstMs = scroll(0, 1);
  scroll(1, 0);
  figures.rescrollWorstMs = scroll(0, 1);
  figures.scrollMedianMs = Median(scrollFrames);

  // The rest of the minute of play.
  const int played = 1 + WarmUpFrames + MeasuredFrames + 1 + static_cast<int>(scrollFrames.size());
  for (int i = played; i < static_cast<int>(minuteSeconds * 60); ++i) scene.Frame();
  figures.residentAfterMinuteMb = ResidentMb();
  MeasureSaves(figures, dir, scene);

  double saveMs = 0;
  quit(saveMs);
  fs::remove_all(dir);
  figures.ok = true;
  return figures;
}

// Runs one size in a child process and reads its figures back.
Figures MeasureInChild(int floors, double minuteSeconds) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const Figures figures = MeasureBoard(floors, minuteSeconds);
    const ssize_t written = write(channel[1], &figures, sizeof figures);
    _exit(written == static_cast<ssize_t>(sizeof figures) ? 0 : 1);
  }
  close(channel[1]);
  Figures figures;
  if (read(channel[0], &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures)) figures = {};
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return figures;
}

// The median of each figure over rounds of the same size. The machine's speed moves from second
// to second (the same loop on the same core takes from 180 to 270 ms on the shared development
// machine), and a size measured once reads whatever moment it met; measured by turns with the
// other sizes and taken at its median, it reads its typical cost.
Figures MedianOf(const std::vector<Figures>& rounds) {
  Figures figures = rounds.front();
  for (double Figures::*figure : {&Figures::startMs,
                                  &Figures::startViewsMs,
                                  &Figures::quitMs,
                                  &Figures::quitSaveMs,
                                  &Figures::frameMs,
                                  &Figures::replayMs,
                                  &Figures::simulationMs,
                                  &Figures::shownSimulationMs,
                                  &Figures::bareSimulationMs,
                                  &Figures::scrollMedianMs,
                                  &Figures::scrollWorstMs,
                                  &Figures::rescrollWorstMs,
                                  &Figures::allocationsPerFrame,
                                  &Figures::replayAllocationsPerFrame,
                                  &Figures::residentFirstFrameMb,
                                  &Figures::residentAfterMinuteMb,
                                  &Figures::saveMb,
                                  &Figures::saveGameMs,
                                  &Figures::rawSaveMs,
                                  &Figures::saveFrameMedianMs,
                                  &Figures::saveFrameWorstMs}) {
    std::vector<double> values;
    for (const Figures& round : rounds) values.push_back(round.*figure);
    figures.*figure = Median(values);
  }
  for (const Figures& round : rounds) figures.ok = figures.ok && round.ok;
  return figures;
}

std::string Ratio(double value, double base) {
  if (base <= 0) return "n/a";
  char text[32];
  std::snprintf(text, sizeof text, "%.2fx", value / base);
  return text;
}

std::string Number(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void Row(const std::string& measure, const std::string& a, const std::string& b, const std::string& c,
         const std::string& goal) {
  std::printf("| %s | %s | %s | %s | %s |\n", measure.c_str(), a.c_str(), b.c_str(), c.c_str(), goal.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // The stress boards hold more floors than any level opens: they load whole.
  BoardData::KeepLevelBoundOffForBenchmarks(true);
  double minuteSeconds = 60;
  int roundCount = 3;
  std::vector<int> floorCounts{10, 300, 3000};
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--minute") == 0) minuteSeconds = std::atof(argv[++i]);
    // One size in every column, for a quick look or a profile: --floors 3000.
    else if (std::strcmp(argv[i], "--floors") == 0) floorCounts.assign(3, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--rounds") == 0) roundCount = std::max(1, std::atoi(argv[++i]));
  }
  for (int i = 1; i < argc; ++i) startsOnly = startsOnly || std::strcmp(argv[i], "--starts-only") == 0;

  // Every size and the empty save by turns, round after round; each figure is the median of its
  // rounds.
  std::vector<std::vector<Figures>> rounds(floorCounts.size() + 1);
  for (int round = 0; round < roundCount; ++round) {
    rounds[0].push_back(MeasureInChild(0, minuteSeconds));
    for (size_t i = 0; i < floorCounts.size(); ++i)
      if (i == 0 || floorCounts[i] != floorCounts[0])
        rounds[i + 1].push_back(MeasureInChild(floorCounts[i], minuteSeconds));
  }
  const Figures empty = MedianOf(rounds[0]);
  std::vector<Figures> sizes;
  for (size_t i = 0; i < floorCounts.size(); ++i)
    sizes.push_back(i > 0 && floorCounts[i] == floorCounts[0] ? sizes[0] : MedianOf(rounds[i + 1]));
  for (const Figures& f : sizes)
    if (!f.ok) {
      std::fprintf(stderr, "the %d-floor run failed\n", f.floors);
      return 1;
    }
  if (!empty.ok) {
    std::fprintf(stderr, "the empty-save run failed\n");
    return 1;
  }

  auto each = [&](auto cell) {
    std::vector<std::string> cells;
    for (const Figures& f : sizes) cells.push_back(cell(f));
    return cells;
  };
  auto row = [&](const std::string& measure, const std::vector<std::string>& cells, const std::string& goal) {
    Row(measure, cells[0], cells[1], cells[2], goal);
  };
  const Figures& small = sizes[0];
  std::printf("| measure | %d floors | %d floors | %d floors | goal |\n|---|---|---|---|---|\n", floorCounts[0],
              floorCounts[1], floorCounts[2]);
  row("frame (thread CPU, median)", each([&](const Figures& f) {
        return Number("%.2f ms", f.frameMs) + " (" + Ratio(f.frameMs, small.frameMs) + ")";
      }),
      "3,000 within 1.1x of 10");
  row("game frame against the bare replay of its visible draw calls", each([&](const Figures& f) {
        return Ratio(f.frameMs, f.replayMs) + " (" + std::to_string(f.visibleCalls) + " of " +
               std::to_string(f.issuedCalls) + " calls visible)";
      }),
      "at most 1.0x");
#ifdef OXYGROVE_BOARD_PRODUCTION
  row("simulation per frame against a bare loop of the same production calls", each([&](const Figures& f) {
        return Ratio(f.simulationMs, f.bareSimulationMs) + " (" + Number("%.3f ms", f.simulationMs) + "; " +
               Number("%.3f ms", f.shownSimulationMs) + " with the trees on screen shown)";
      }),
      "within 2x");
#else
  row("simulation per frame against a bare loop of the same production calls", {"n/a", "n/a", "n/a"}, "within 2x");
#endif
  row("heap allocations per frame after warm-up (bare replay)", each([&](const Figures& f) {
        return Number("%.0f", f.allocationsPerFrame) + " (" + Number("%.0f", f.replayAllocationsPerFrame) + ")";
      }),
      "the bare replay's own count");
  row("SaveGame with every floor changed against a raw write+fsync of the same bytes", each([&](const Figures& f) {
        return Ratio(f.saveGameMs, f.rawSaveMs) + " (" + Number("%.1f ms", f.saveGameMs) + ", raw " +
               Number("%.1f ms", f.rawSaveMs) + ")";
      }),
      "within 3x");
  row("worst frame while the coin autosave or a full save runs, against the median plus one frame budget",
      each([&](const Figures& f) {
        return Ratio(f.saveFrameWorstMs, f.saveFrameMedianMs + 1000.0 / 60) + " (" +
               Number("%.1f ms", f.saveFrameWorstMs) + ", median " + Number("%.1f ms", f.saveFrameMedianMs) + ")";
      }),
      "at most 1.0x");
  row("start to the first game frame, against an empty save", each([&](const Figures& f) {
        return Ratio(f.startMs, empty.startMs) + " (" + Number("%.0f ms", f.startMs) + ")";
      }),
      "within 1.5x");
  row("start's screen alone (views built and the first frame, after the models and the board's load), against an "
      "empty save",
      each([&](const Figures& f) {
        return Ratio(f.startViewsMs, empty.startViewsMs) + " (" + Number("%.0f ms", f.startViewsMs) + ")";
      }),
      "within 1.5x");
  row("quit (the save and teardown), against an empty save",
      each([&](const Figures& f) { return Ratio(f.quitMs, empty.quitMs) + " (" + Number("%.0f ms", f.quitMs) + ")"; }),
      "within 1.5x");
  row("quit's teardown alone (after the save), against an empty save", each([&](const Figures& f) {
        return Ratio(f.quitMs - f.quitSaveMs, empty.quitMs - empty.quitSaveMs) + " (" +
               Number("%.0f ms", f.quitMs - f.quitSaveMs) + ")";
      }),
      "within 1.5x");
  // The bound is 1.2 times an empty save's memory plus the save's own size: what is left after
  // taking the save's size off is held against the empty save's (each less its own save).
  auto withoutSave = [](double residentMb, const Figures& f) { return residentMb - f.saveMb; };
  row("memory at the first frame / after a minute, less the save's own size, against an empty save",
      each([&](const Figures& f) {
        return Ratio(withoutSave(f.residentFirstFrameMb, f), withoutSave(empty.residentFirstFrameMb, empty)) + " / " +
               Ratio(withoutSave(f.residentAfterMinuteMb, f), withoutSave(empty.residentAfterMinuteMb, empty)) + " (" +
               Number("%.0f MB", f.residentAfterMinuteMb) + ", save " + Number("%.1f MB", f.saveMb) + ")";
      }),
      "within 1.2x");
  row("worst frame of a scroll from the bottom to the top, against the median", each([&](const Figures& f) {
        return Number("%.2f ms", f.scrollWorstMs) + " first, " + Number("%.2f ms", f.rescrollWorstMs) +
               " again (median " + Number("%.2f ms", f.scrollMedianMs) + ")";
      }),
      "no more than the median plus one frame budget (16.7 ms)");
  std::printf(
      "\nempty save: start %.0f ms, quit %.0f ms, memory %.0f MB / %.0f MB; each figure the median of %d rounds\n",
      empty.startMs, empty.quitMs, empty.residentFirstFrameMb, empty.residentAfterMinuteMb, roundCount);
  return 0;
}
