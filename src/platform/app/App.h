#pragma once
// The application: the data folder, the log, the store, SDL with its window and renderer, and the
// frame loop. One frame: begin drawing, pump SDL events to PlatformEvents, dispatch injected
// events, step the engine, present. A trip to the background that the system announces through
// SDL's event filter is paused for in the next frame's pump, on the main thread; so is the
// system's end of the app (commit in the filter, quit and save on the main thread), and a memory
// shortage frees the cached textures. Headless runs and scripts run on simulated time: fixed
// 1/60 s frames and a manual wall clock that moves with them.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/app/AppConfig.h"
#include "platform/app/BackgroundRequest.h"
#include "platform/app/InstanceLock.h"
#include "platform/automation/InputRecorder.h"
#include "platform/automation/RecordingHeader.h"
#include "platform/automation/Script.h"
#include "platform/automation/ScriptHost.h"

class ManualClock;
class Renderer;

class App final : public ScriptHost {
 public:
  static constexpr double SimulatedFrameSeconds = 1.0 / 60.0;
  static constexpr int StartFailedExitCode = 1;
  static constexpr int ScriptErrorExitCode = 2;

  explicit App(AppConfig config);
  ~App() override;
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Reads the script, prepares and locks the data folder, opens the log and the store, checks the
  // assets, sets up the random source, then SDL, the window and the renderer. 0 when ready, else
  // the exit code, with the reason in `error`.
  int Start(std::string& error);
  // Plays the script, or runs until the player quits; then shuts the engine down (which saves)
  // and flushes the store. Returns the process exit code.
  int Run();

  const std::string& DataFolder() const { return dataFolder; }
  SDL_Window* Window() const { return window; }
  bool InBackground() const { return background; }
  // A recorded session runs on simulated time too, so that its replay repeats it frame for frame.
  bool SimulatedTime() const { return config.headless || !config.scriptPath.empty() || !config.recordPath.empty(); }

  // ScriptHost
  void RunFrames(int count) override;
  double FrameSeconds() const override { return SimulatedFrameSeconds; }
  void AdvanceClock(double seconds) override;
  void SetBackground(bool inBackground) override;
  bool SaveScreenshot(const std::string& path) override;
  bool QuitRequested() const override;
  void LineStarting(const ScriptLine& line) override;
  void LineDone(const ScriptLine& line) override;

 private:
  bool LockDataFolder(std::string& error);
  bool FindAssets(std::string& error);
  bool StartVideo(std::string& error);
  // Shrinks a window larger than the renderer can draw (--window 16384x16384) to what it can.
  void FitWindowToRenderer();
  bool CapWindowSize(int mostWidth, int mostHeight);
  static constexpr int MostSoftwarePixels = 4096;
  void DressWindow();
  void ApplySafeArea();
  bool OpenStore(std::string& error);
  void RegisterDumpSections();
  void Frame(double seconds);
  void PumpEvents();
  void PauseIfRequested();
  void HandleEvent(const SDL_Event& event);
  void ToggleFullscreen();
  int RunInteractive();
  int RunScript();
  void Finish();
  static int SDLCALL FilterEvent(void* app, SDL_Event* event);
  void OnWillEnterBackground();
  void CommitForTheSystem(const char* what);
  // Replay and recording: the script's header (seed, start clock, window) and the recorder.
  bool ReadRecordingHeader(std::string& error);
  bool StartRecording(std::string& error);

  AppConfig config;
  std::optional<Script> script;
  std::string dataFolder;
  InstanceLock dataFolderLock;
  ManualClock* manualClock = nullptr;  // owned by Clock while simulated time runs
  SDL_Window* window = nullptr;
  SDL_Renderer* nativeRenderer = nullptr;
  std::unique_ptr<Renderer> renderer;
  bool sdlStarted = false;
  bool started = false;  // Start succeeded: the engine runs and must be shut down
  bool background = false;
  BackgroundRequest backgroundRequest;  // raised by the event filter, on whatever thread calls it
  bool quitEvent = false;
  bool pumping = false;  // inside PumpEvents: a trip away then belongs to the frame in progress
  bool finished = false;
  RecordingHeader header;                   // what the script's first lines fix, then what is recorded
  std::unique_ptr<InputRecorder> recorder;  // while --record records
};
