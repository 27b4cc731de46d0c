// The board under the heaviest load the game makes: 100 unlocked floors with every slot grown
// (400 trees, each producing once a second) and gold rain's auto-tap loop tapping all of them ten
// times a second, drawn headless into an off-screen window. The same scene with an empty board is
// the baseline; compare the per-frame times for the ratio. Counters: objects in the effect pools
// and instances made on demand after one simulated minute, productions credited per simulated
// second, and the process's peak memory (getrusage, so the later benchmark shows the larger peak).
// The booster pair: the full board without any booster against the same board with all three
// timed boosters fired through the booster catalogue (gold rain's auto-tap, ghost farmer's triple
// production, critical boost's extra chance, their particle effects over the board).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

#include "FullBoard.h"
#include "board/BoardItem.h"
#include "board/BoardItemSlot.h"
#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "board/view/BoardView.h"
#include "board/view/ObjectPoolManager.h"
#include "boosters/PowerUpManager.h"
#include "boosters/view/BoosterScreen.h"
#include "core/EventName.h"
#include "core/GameController.h"
#include "core/SectionSettings.h"
#include "economy/Formula.h"
#include "economy/LevelManager.h"
#include "economy/Tree.h"
#include "economy/TreeManager.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "session/GameEvents.h"
#include "session/GameSession.h"
#include "session/SessionTicker.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFloors = 100;
constexpr int kWarmUpFrames = 60 * 50;  // with the measured frames: one simulated minute
constexpr int kMeasuredFrames = 60 * 10;

std::string AssetsRoot() {
  // The build's copy holds the fonts; the source folder is the fallback.
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path beside = std::filesystem::path(base) / ".." / "assets";
    SDL_free(base);
    if (std::filesystem::is_directory(beside / "fonts")) return beside.lexically_normal().string();
  }
  return OXYGROVE_SOURCE_ASSETS;
}

long PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

enum class Load { Empty, GoldRainLoop, FullNoBoosters, AllBoosters };

class StressScene {
 public:
  explicit StressScene(Load load) {
    const bool fullBoard = load != Load::Empty;
    Engine::Instance().Reset();
    TweenManager::Clear();
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    Clock::SetInstance(std::make_unique<ManualClock>(DateTime::FromUnixSeconds(1'700'000'000)));
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("board stress", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    native = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    Resources::SetRoot(AssetsRoot());
    renderer = std::make_unique<Renderer>(native, AssetsRoot());
    Renderer::SetCurrent(renderer.get());

    session = std::make_unique<GameSession>();
    GameObject::Create("Excute")->AddComponent<SessionTicker>()->Host(session.get());
    session->CreateTreeCatalogue();
    if (fullBoard) FillBoard();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    BoardView::Create(canvas);
    if (load == Load::AllBoosters) {
      session->CreateBoosterCatalogue();
      BoosterScreen::BuildEffects(canvas);
      BoosterScreen::Connect(canvas);
    }
    Frames(2);
    if (load == Load::GoldRainLoop) {
      SectionSettings::goldRainActivate = true;
      BoardView::Instance()->StartAutoTapOptimize();
    }
    if (load == Load::AllBoosters) FireAllBoosters();
    GameEvents::AddListener(EventName::On_Coin_Changed, Callback<double>(this, [this](double) { ++coinCredits; }));
  }

  ~StressScene() {
    Engine::Instance().Reset();
    TweenManager::Clear();
    session.reset();
    Renderer::SetCurrent(nullptr);
    renderer.reset();
    SDL_DestroyRenderer(native);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Clock::SetInstance(nullptr);
  }

  void Frame() {
    static_cast<ManualClock&>(Clock::Instance()).Advance(kFrame);
    renderer->BeginFrame();
    renderer->Clear(Color::FromHex("#87C5E8"));
    Engine::Instance().Step(kFrame);
    renderer->EndFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  long coinCredits = 0;

 private:
  // Level 100: every period outlasts the warm-up and the measured frames.
  static void FireAllBoosters() {
    for (PowerUpType type : {PowerUpType::GoldRain, PowerUpType::GhostFarmer, PowerUpType::CriticalBoost}) {
      AbstractPowerup* booster = PowerUpManager::Instance()->GetPowerup(type);
      booster->upgrader->CurrentLevel(100);
      booster->Activate(false);
      booster->StartWaiting();
    }
  }

  static void FillBoard() { FillFullBoard(kFloors); }

  std::unique_ptr<GameSession> session;
  SDL_Window* window = nullptr;
  SDL_Renderer* native = nullptr;
  std::unique_ptr<Renderer> renderer;
};

void RunStress(benchmark::State& state, Load load) {
  StressScene scene(load);
  scene.Frames(kWarmUpFrames);
  const size_t pooledAfterWarmUp = ObjectPoolManager::Instance()->TotalPooledObjects();
  const long creditsBefore = scene.coinCredits;
  for (auto _ : state) scene.Frame();
  const double simulatedSeconds = static_cast<double>(state.iterations()) * kFrame;
  state.counters["pooled"] = static_cast<double>(ObjectPoolManager::Instance()->TotalPooledObjects());
  state.counters["pooledAfterWarmUp"] = static_cast<double>(pooledAfterWarmUp);
  state.counters["madeOnDemand"] = ObjectPoolManager::Instance()->CreatedOnDemand();
  state.counters["autoTapTrees"] = static_cast<double>(BoardView::Instance()->ListPlantTreeViews().size());
  state.counters["coinCreditsPerSec"] = static_cast<double>(scene.coinCredits - creditsBefore) / simulatedSeconds;
  state.counters["peakMemoryMB"] = static_cast<double>(PeakMemoryKb()) / 1024.0;
}

}  // namespace

static void BM_BoardEmpty(benchmark::State& state) { RunStress(state, Load::Empty); }
BENCHMARK(BM_BoardEmpty)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

static void BM_BoardFullUnderGoldRain(benchmark::State& state) { RunStress(state, Load::GoldRainLoop); }
BENCHMARK(BM_BoardFullUnderGoldRain)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

static void BM_BoardFullNoBoosters(benchmark::State& state) { RunStress(state, Load::FullNoBoosters); }
BENCHMARK(BM_BoardFullNoBoosters)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

static void BM_BoardFullUnderAllBoosters(benchmark::State& state) { RunStress(state, Load::AllBoosters); }
BENCHMARK(BM_BoardFullUnderAllBoosters)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
