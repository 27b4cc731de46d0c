#pragma once
// What the board benchmarks share: a headless 540 x 960 window drawn by the software renderer,
// and a full board (every floor unlocked, every slot planted with a grown, producing tree).
// Frames need the manual clock of the benchmarks (Clock::SetInstance(ManualClock)).
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardFill.h"
#include "board/BoardItem.h"
#include "board/BoardItemSlot.h"
#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "board/view/BoardView.h"
#include "core/SectionSettings.h"
#include "economy/Tree.h"
#include "economy/TreeManager.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/input/EventSystem.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "session/Bootstrap.h"
#include "session/GameScene.h"
#include "session/GameSession.h"
#include "session/SessionTicker.h"
#include "tutorial/TutorialManager.h"

namespace FullBoard {

inline std::string AssetsRoot() {
  // The build's copy holds the fonts; the source folder is the fallback.
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path beside = std::filesystem::path(base) / ".." / "assets";
    SDL_free(base);
    if (std::filesystem::is_directory(beside / "fonts")) return beside.lexically_normal().string();
  }
  return OXYGROVE_SOURCE_ASSETS;
}

// Grows the running session's board to `floors` floors, unlocks them and plants every slot
// (generation 1 at level 1: grown, producing).
inline void Fill(int floors) { BoardFill::Fill(*BoardManager::Instance(), TreeManager::Instance()->Trees(), floors); }

// A save of a grown board written by the game's own classes, as a player's would be: the tutorial
// behind them, `floors` floors all open, every slot planted, saved by the game's own save into
// prefs.sqlite3 in `dataDir`, and the engine left empty again. Zero floors writes a new game's save.
inline void WriteSave(const std::string& dataDir, int floors) {
  Preferences::SetInstance(SqlitePreferences::Open(dataDir));
  TutorialManager::MarkFinishedInStore();
  GameScene::Build();
  if (floors > 0) Fill(floors);
  Bootstrap::Instance()->SaveGame();
  Engine::Instance().Reset();
  TweenManager::Clear();
  EventSystem::Reset();
  StateDump::Clear();
  ScriptCommands::Clear();
  Preferences::SetInstance(nullptr);
}

// The window and renderer, current while it lives.
class HeadlessWindow {
 public:
  explicit HeadlessWindow(const char* title) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window = SDL_CreateWindow(title, 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    native = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    Resources::SetRoot(AssetsRoot());
    renderer = std::make_unique<Renderer>(native, AssetsRoot());
    Renderer::SetCurrent(renderer.get());
  }
  ~HeadlessWindow() {
    Renderer::SetCurrent(nullptr);
    renderer.reset();
    SDL_DestroyRenderer(native);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  Renderer& Output() { return *renderer; }

  // One game frame as the app runs it, the manual clock moved on with it.
  void Frame(float seconds) {
    static_cast<ManualClock&>(Clock::Instance()).Advance(seconds);
    renderer->BeginFrame();
    renderer->Clear(Color::FromHex("#87C5E8"));
    Engine::Instance().Step(seconds);
    renderer->EndFrame();
  }

 private:
  SDL_Window* window = nullptr;
  SDL_Renderer* native = nullptr;
  std::unique_ptr<Renderer> renderer;
};

// A full board of `floors` drawn by the game's board view in a headless window, with a session
// and its ticker, gold rain's auto-tap loop on: what the drawing benchmark and the allocation test
// measure.
class GoldRainBoard {
 public:
  GoldRainBoard(int floors, const char* title) {
    Engine::Instance().Reset();
    TweenManager::Clear();
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    Clock::SetInstance(std::make_unique<ManualClock>(DateTime::FromUnixSeconds(1'700'000'000)));
    window = std::make_unique<HeadlessWindow>(title);
    session = std::make_unique<GameSession>();
    GameObject::Create("Excute")->AddComponent<SessionTicker>()->Host(session.get());
    session->CreateTreeCatalogue();
    Fill(floors);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    BoardView::Create(canvas);
    Frames(2);
    SectionSettings::goldRainActivate = true;
    BoardView::Instance()->StartAutoTapOptimize();
  }
  ~GoldRainBoard() {
    SectionSettings::goldRainActivate = false;
    Engine::Instance().Reset();
    TweenManager::Clear();
    session.reset();
    window.reset();
    Clock::SetInstance(nullptr);
    Preferences::SetInstance(nullptr);
  }
  GoldRainBoard(const GoldRainBoard&) = delete;
  GoldRainBoard& operator=(const GoldRainBoard&) = delete;

  Renderer& Output() { return window->Output(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) window->Frame(1.0f / 60);
  }

 private:
  std::unique_ptr<HeadlessWindow> window;
  std::unique_ptr<GameSession> session;
};

}  // namespace FullBoard
