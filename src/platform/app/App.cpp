#include "platform/app/App.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include <SDL_image.h>

#include "platform/app/DataDirectory.h"
#include "platform/app/PlatformEvents.h"
#include "platform/app/TerminationSignals.h"
#include "platform/automation/InputReplay.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/prefs/StoreBackups.h"
#include "platform/random/Random.h"
#include "platform/render/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenArea.h"
#include "platform/resources/AssetCheck.h"
#include "platform/resources/AssetLocation.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

namespace {

// A real frame longer than this (a breakpoint, a stalled disk) counts as this long.
constexpr double MaxRealFrameSeconds = 1.0 / 3.0;
// Without vsync the interactive loop sleeps down to about this frame length.
constexpr double MinRealFrameSeconds = 1.0 / 60.0;
// What shows around the canvas when the window's shape differs from the phone's.
constexpr Color MarginColor{0.05f, 0.09f, 0.07f, 1};

// SDL falls back to its invisible drivers when there is no display; a window there would run
// unseen for ever. Asked for by name (SDL_VIDEODRIVER), they are what the caller wants.
bool NamesRealDisplay(const char* driver) {
  if (SDL_getenv("SDL_VIDEODRIVER")) return true;
  const std::string name = driver ? driver : "";
  return name != "offscreen" && name != "dummy" && name != "evdev";
}

double Seconds(Uint64 counterTicks) {
  return static_cast<double>(counterTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

App::App(AppConfig appConfig) : config(std::move(appConfig)) {}

App::~App() {
  Finish();
  StateDump::Unregister("frame");
  StateDump::Unregister("time");
  StateDump::Unregister("scene");
  StateDump::Unregister("screen");
  if (Renderer::Current() == renderer.get()) Renderer::SetCurrent(nullptr);
  renderer.reset();
  if (nativeRenderer) SDL_DestroyRenderer(nativeRenderer);
  if (window) SDL_DestroyWindow(window);
  if (sdlStarted) {
    SDL_SetEventFilter(nullptr, nullptr);
    SDL_Quit();
  }
  if (manualClock) Clock::SetInstance(nullptr);
  Log::Close();
  TerminationSignals::Uninstall();
}

int App::Start(std::string& error) {
  // From here to the game's first frames, a SIGTERM ends the process without saving anything.
  TerminationSignals::Install();
  if (!config.scriptPath.empty()) {
    ScriptError scriptError;
    script = Script::Load(config.scriptPath, scriptError);
    if (!script) {
      error = scriptError.ToString();
      return ScriptErrorExitCode;
    }
  }
  if (!ReadRecordingHeader(error)) return ScriptErrorExitCode;

  std::string reason;
  if (!DataDirectory::Prepare(config.dataDir, dataFolder, reason)) {
    error = "cannot use the data folder '" + (dataFolder.empty() ? config.dataDir : dataFolder) + "': " + reason;
    return StartFailedExitCode;
  }
  // Before the log: a second game must not write into the first one's files.
  if (!LockDataFolder(error)) return StartFailedExitCode;
  const std::string logPath = (std::filesystem::path(dataFolder) / "oxygrove.log").string();
  if (!Log::OpenFile(logPath)) {
    error = "cannot open the log file '" + logPath + "'";
    return StartFailedExitCode;
  }
  Log::Info("Oxygrove {} starting; data folder {}", OXYGROVE_VERSION, dataFolder);

  if (!FindAssets(error)) return StartFailedExitCode;
  if (!OpenStore(error)) return StartFailedExitCode;
  if (config.seed) {
    Random::Seed(*config.seed);
    Log::Info("App: random seed {}", *config.seed);
  }
  if (SimulatedTime()) {
    auto clock = header.startClock
                     ? std::make_unique<ManualClock>(*header.startClock, header.localOffsetSeconds)
                     : std::make_unique<ManualClock>(SystemClock().UtcNow(), SystemClock().LocalOffsetSeconds());
    manualClock = clock.get();
    Clock::SetInstance(std::move(clock));
  }

  if (!StartVideo(error)) return StartFailedExitCode;
  if (!StartRecording(error)) return StartFailedExitCode;
  RegisterDumpSections();
  started = true;
  return 0;
}

bool App::ReadRecordingHeader(std::string& error) {
  RecordingHeader::RegisterCommands();
  InputReplay::RegisterCommands();
  if (script) {
    ScriptError scriptError;
    if (!RecordingHeader::Read(*script, header, scriptError)) {
      error = scriptError.ToString();
      return false;
    }
    // A recording replays with the seed and window it was made with.
    if (header.seed) config.seed = header.seed;
    if (header.windowWidth) {
      config.windowWidth = *header.windowWidth;
      config.windowHeight = header.windowHeight;
    }
  }
  // A recording needs a seed to hand on: one is drawn when none was given.
  if (!config.recordPath.empty() && !config.seed) {
    std::random_device device;
    config.seed = (static_cast<uint64_t>(device()) << 32) | device();
  }
  return true;
}

bool App::StartRecording(std::string& error) {
  if (config.recordPath.empty()) return true;
  header.seed = config.seed;
  header.startClock = DateTime::UtcNow();
  header.localOffsetSeconds = Clock::Instance().LocalOffsetSeconds();
  header.windowWidth = config.windowWidth;
  header.windowHeight = config.windowHeight;
  recorder = InputRecorder::Open(config.recordPath, header, error);
  return recorder != nullptr;
}

void App::LineStarting(const ScriptLine& line) {
  if (recorder) recorder->LineStarting(line);
}

void App::LineDone(const ScriptLine& line) {
  if (recorder) recorder->LineDone(line);
}

bool App::LockDataFolder(std::string& error) {
  std::string reason;
  if (dataFolderLock.Acquire(dataFolder, reason)) return true;
  error = "cannot use the data folder '" + dataFolder + "': " + reason;
  return false;
}

bool App::FindAssets(std::string& error) {
  const std::vector<std::string> candidates = AssetLocation::ForThisBinary();
  const std::string root = AssetLocation::FirstExisting(candidates);
  if (root.empty()) {
    error = "the game's files were not found; looked in";
    for (const std::string& candidate : candidates) error += " " + candidate;
    error += "; reinstall or rebuild the game";
    Log::Error("App: {}", error);
    return false;
  }
  if (const std::string problems = AssetCheck::Problems(root); !problems.empty()) {
    error = "the game's files in '" + root + "' are incomplete: " + problems + "; reinstall or rebuild the game";
    Log::Error("App: {}", error);
    return false;
  }
  Resources::SetRoot(root);
  Log::Info("App: assets from {}", root);
  return true;
}

bool App::OpenStore(std::string& error) {
  std::string reason;
  auto store =
      SqlitePreferences::Open((std::filesystem::path(dataFolder) / SqlitePreferences::FileName).string(), &reason);
  if (!store) {
    error = "cannot open the save in '" + dataFolder + "': " + reason;
    return false;
  }
  StoreBackups::SetInstance(std::make_unique<StoreBackups>(store->FilePath()));
  Preferences::SetInstance(std::move(store));
  return true;
}

bool App::StartVideo(std::string& error) {
  if (config.headless) {
    // Set before SDL starts its subsystems, and above whatever SDL_VIDEODRIVER the shell holds.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    // The software renderer draws into the window's frame; left to itself, SDL would keep that
    // frame in a texture of a GL context (Mesa's software rasteriser and its threads, offscreen)
    // and upload and draw it again at every present of a window nobody sees.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  }
  // SDL reads the window's class from the environment when its video starts; a class set outside wins.
  if (!config.windowClass.empty()) {
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", config.windowClass.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.windowClass.c_str(), 0);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("the display could not be opened: ") + SDL_GetError() +
            (config.headless ? "" : " (without a display, run with --headless)");
    return false;
  }
  sdlStarted = true;
  if (!config.headless && !NamesRealDisplay(SDL_GetCurrentVideoDriver())) {
    error = "no display found; run with --headless (and a --script) to play without one";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    Log::Warning("App: no audio device ({}); the game runs silent", SDL_GetError());
  SDL_SetEventFilter(&App::FilterEvent, this);

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Drawn in software, the window's frame is memory of its own: never more than a sane size.
  if (config.headless) CapWindowSize(MostSoftwarePixels, MostSoftwarePixels);
  window = SDL_CreateWindow("Oxygrove", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.windowWidth,
                            config.windowHeight, flags);
  if (!window) {
    error = std::string("the window could not be made: ") + SDL_GetError();
    return false;
  }
  DressWindow();
  const Uint32 rendererFlags = config.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC;
  nativeRenderer = SDL_CreateRenderer(window, -1, rendererFlags | SDL_RENDERER_TARGETTEXTURE);
  if (!nativeRenderer && !config.headless) {
    Log::Warning("App: no accelerated renderer ({}); drawing in software", SDL_GetError());
    nativeRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!nativeRenderer) {
    error = std::string("the renderer could not be made: ") + SDL_GetError();
    return false;
  }
  FitWindowToRenderer();
  // Making the renderer may hide and show the window again: that is no trip to the background.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_WINDOWEVENT);
  renderer = std::make_unique<Renderer>(nativeRenderer, Resources::Root());
  Renderer::SetCurrent(renderer.get());
  ApplySafeArea();
  Log::Info("App: {} window {}x{} points, {}x{} pixels{}", config.headless ? "headless" : "desktop", config.windowWidth,
            config.windowHeight, renderer->PixelWidth(), renderer->PixelHeight(),
            SimulatedTime() ? ", simulated time" : "");
  return true;
}

void App::ApplySafeArea() {
  // SDL 2 reports no safe area of its own; a platform that knows one (the Android activity) or
  // --safe-area sets it.
  if (config.safeArea)
    ScreenArea::SetInsetPixels({static_cast<float>(config.safeArea->top), static_cast<float>(config.safeArea->bottom)});
  const SafeInsets insets = ScreenArea::InsetPixels();
  if (insets.top > 0 || insets.bottom > 0)
    Log::Info("App: safe area insets {} px at the top, {} px at the bottom", insets.top, insets.bottom);
}

void App::FitWindowToRenderer() {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(nativeRenderer, &info);
  // A software renderer names no limit; its frame lives in memory, so it gets a sane one.
  const int mostWidth = info.max_texture_width > 0 ? info.max_texture_width : MostSoftwarePixels;
  const int mostHeight = info.max_texture_height > 0 ? info.max_texture_height : MostSoftwarePixels;
  int pixelWidth = 0;
  int pixelHeight = 0;
  if (SDL_GetRendererOutputSize(nativeRenderer, &pixelWidth, &pixelHeight) != 0 || pixelWidth <= 0 || pixelHeight <= 0)
    return;
  // The window is in points; on a HiDPI screen each point is several pixels.
  const double pixelsPerPoint = static_cast<double>(pixelWidth) / std::max(config.windowWidth, 1);
  if (CapWindowSize(static_cast<int>(mostWidth / pixelsPerPoint), static_cast<int>(mostHeight / pixelsPerPoint)))
    SDL_SetWindowSize(window, config.windowWidth, config.windowHeight);
}

bool App::CapWindowSize(int mostWidth, int mostHeight) {
  const double scale = std::min({1.0, static_cast<double>(mostWidth) / config.windowWidth,
                                 static_cast<double>(mostHeight) / config.windowHeight});
  if (scale >= 1.0) return false;
  // Shrunk as a whole, so the game keeps the shape asked for.
  const int width = std::max(1, static_cast<int>(config.windowWidth * scale));
  const int height = std::max(1, static_cast<int>(config.windowHeight * scale));
  Log::Warning("App: a {}x{} window is more than the renderer can draw ({}x{} at most); using {}x{}",
               config.windowWidth, config.windowHeight, mostWidth, mostHeight, width, height);
  config.windowWidth = width;
  config.windowHeight = height;
  return true;
}

void App::DressWindow() {
  // Never above the size asked for: SDL would grow the window to its minimum.
  SDL_SetWindowMinimumSize(window, std::min(config.minimumWindowWidth, config.windowWidth),
                           std::min(config.minimumWindowHeight, config.windowHeight));
  if (config.windowIcon.empty()) return;
  constexpr int IconPixels = 128;
  const std::string path = (std::filesystem::path(Resources::Root()) / config.windowIcon).string();
  SDL_Surface* icon = nullptr;
  if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
    const bool svg = path.ends_with(".svg");
    icon = svg ? IMG_LoadSizedSVG_RW(file, IconPixels, IconPixels) : IMG_Load_RW(file, 0);
    SDL_RWclose(file);
  }
  if (!icon) {
    Log::Warning("App: the window icon {} could not be read: {}", path, SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

void App::RegisterDumpSections() {
  StateDump::Register("frame", [] { return nlohmann::json(Time::FrameCount()); });
  StateDump::Register("scene", [] { return nlohmann::json(SceneManager::ActiveSceneName()); });
  StateDump::Register("screen", [] {
    const Vec2 canvas = ScreenArea::CanvasSize();
    const SafeInsets insets = ScreenArea::CanvasInsets();
    return nlohmann::json{{"canvas", {{"width", canvas.x}, {"height", canvas.y}}},
                          {"safeArea", {{"top", insets.top}, {"bottom", insets.bottom}}}};
  });
  StateDump::Register("time", [] {
    const DateTime now = DateTime::UtcNow();
    return nlohmann::json{{"utc", now.ToIso8601()},
                          {"ticks", now.ticks},
                          {"frameTime", Time::TotalTime()},
                          {"unscaledFrameTime", Time::UnscaledTotalTime()},
                          {"timeScale", Time::TimeScale()}};
  });
}

int SDLCALL App::FilterEvent(void* userData, SDL_Event* event) {
  if (event->type == SDL_APP_WILLENTERBACKGROUND) {
    static_cast<App*>(userData)->OnWillEnterBackground();
    return 0;
  }
  // The system may end the process soon after: commit now, then quit (and save) on the main thread.
  if (event->type == SDL_APP_TERMINATING) static_cast<App*>(userData)->CommitForTheSystem("is ending the app");
  return 1;
}

void App::CommitForTheSystem(const char* what) {
  if (!Preferences::Instance().FlushPrepared(Preferences::Durability::Full))
    Log::Error("App: the store could not be flushed when the system {}", what);
}

void App::OnWillEnterBackground() {
  // Phones may call this from another thread, where no game code may run, and may give the app no
  // time after it returns: ask the main thread for the pause, and make durable now the store as the
  // main thread left it at the end of its last frame (never half of a save).
  backgroundRequest.Raise();
  CommitForTheSystem("sent the app to the background");
}

void App::PauseIfRequested() {
  if (backgroundRequest.Take()) SetBackground(true);
}

void App::SetBackground(bool inBackground) {
  if (background == inBackground) return;
  background = inBackground;
  Log::Info("App: {}", inBackground ? "to the background" : "back in the foreground");
  if (recorder) recorder->Background(inBackground, pumping);
  Engine::Instance().SetPaused(inBackground);
  if (inBackground && !Preferences::Instance().Flush(Preferences::Durability::Full))
    Log::Error("App: the store could not be flushed on the way to the background");
}

void App::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning("App: full screen could not be toggled: {}", SDL_GetError());
}

void App::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: quitEvent = true; break;
    case SDL_APP_TERMINATING:
      Log::Info("App: the system is ending the app");
      quitEvent = true;
      break;
    case SDL_APP_LOWMEMORY:
      // Before this frame draws anything: art and text are made again as they are drawn.
      Log::Warning("App: the system is short of memory; {} cached textures freed", renderer->CachedTextureCount());
      renderer->DropCachedTextures();
      break;
    case SDL_APP_DIDENTERFOREGROUND: SetBackground(false); break;
    case SDL_WINDOWEVENT:
      // Headless, nobody can hide the window: only the script sends the app away.
      if (config.headless) break;
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN)
        SetBackground(true);
      else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN)
        SetBackground(false);
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
      break;
    default: break;
  }
}

void App::PumpEvents() {
  pumping = true;
  // Before pumping too: on some phones the pump blocks while the app is away.
  PauseIfRequested();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Before the event: a return to the foreground pumped with the request comes after it.
    PauseIfRequested();
    HandleEvent(event);
    PlatformEvents::Dispatch(event);
  }
  PauseIfRequested();
  PlatformEvents::DispatchInjected();
  pumping = false;
}

void App::Frame(double seconds) {
  if (manualClock) manualClock->Advance(seconds);
  if (background) {
    // No frames run while the app is away; only the events that may bring it back.
    PumpEvents();
    if (recorder) recorder->FrameDone();
    return;
  }
  renderer->BeginFrame();
  renderer->Clear(MarginColor);
  PumpEvents();
  Engine::Instance().Step(static_cast<float>(seconds));
  // The frame's saves are whole now: this is what a flush from the system's thread may commit.
  Preferences::Instance().MarkPrepared();
  renderer->EndFrame();
  if (recorder) recorder->FrameDone();
  TerminationSignals::FrameDone();
}

void App::RunFrames(int count) {
  for (int i = 0; i < count && !QuitRequested(); ++i) Frame(SimulatedFrameSeconds);
}

void App::AdvanceClock(double seconds) {
  if (manualClock) {
    manualClock->Advance(seconds);
    if (recorder) recorder->ClockAdvanced(seconds);
    Log::Info("App: clock moved {} s on, now {}", seconds, DateTime::UtcNow().ToIso8601());
  } else {
    Log::Warning("App: advance-clock needs simulated time; the wall clock is the system's");
  }
}

bool App::SaveScreenshot(const std::string& path) { return renderer && renderer->SavePng(path); }

bool App::QuitRequested() const {
  return quitEvent || Engine::Instance().QuitRequested() || TerminationSignals::QuitRequested();
}

int App::Run() {
  const int exitCode = script ? RunScript() : RunInteractive();
  Finish();
  return exitCode;
}

int App::RunInteractive() {
  Uint64 last = SDL_GetPerformanceCounter();
  while (!QuitRequested()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double real = std::clamp(Seconds(now - last), 0.0, MaxRealFrameSeconds);
    last = now;
    if (background) SDL_WaitEventTimeout(nullptr, 100);
    Frame(SimulatedTime() ? SimulatedFrameSeconds : real);
    // Keep to about 60 frames a second where vsync does not.
    const double spent = Seconds(SDL_GetPerformanceCounter() - now);
    if (spent < MinRealFrameSeconds) SDL_Delay(static_cast<Uint32>((MinRealFrameSeconds - spent) * 1000));
  }
  Log::Info("App: quit after {} frames", Time::FrameCount());
  return 0;
}

int App::RunScript() {
  Log::Info("App: playing the script {}", script->fileName);
  ScriptCommands::SetHost(this);
  const ScriptRunner::Result result = ScriptRunner::Run(*script, *this);
  ScriptCommands::SetHost(nullptr);
  switch (result.ending) {
    case ScriptRunner::Ending::Finished:
    case ScriptRunner::Ending::Quit:
    case ScriptRunner::Ending::GameQuit:
      Log::Info("App: the script ended after {} frames", Time::FrameCount());
      return 0;
    case ScriptRunner::Ending::Crash:
      Log::Warning("App: the script crashes the game at line {}, without saving", result.line);
      std::cout.flush();
      std::_Exit(ScriptRunner::CrashExitCode);
    case ScriptRunner::Ending::ExpectFailed:
      std::cerr << result.message << "\n";
      Log::Error("{}", result.message);
      return ScriptRunner::ExpectFailedExitCode;
    case ScriptRunner::Ending::Error:
      std::cerr << result.message << "\n";
      Log::Error("{}", result.message);
      return ScriptRunner::ScriptErrorExitCode;
  }
  return 0;
}

void App::Finish() {
  if (finished || !started) return;
  finished = true;
  ScriptCommands::SetHost(nullptr);
  if (recorder) recorder->Finish();
  // Components save the game in OnApplicationQuit; the flush makes it durable.
  Engine::Instance().Shutdown();
  if (!Preferences::Instance().Flush(Preferences::Durability::Full))
    Log::Error("App: the store could not be flushed at quit");
  StoreBackups::AtQuit();
  Log::Info("App: ended");
}
