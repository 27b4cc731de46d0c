// The app in this process, headless: frames on simulated time, the trip to the background and
// back, and the save at the end.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/app/App.h"
#include "platform/app/PlatformEvents.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/DateTime.h"
#include "platform/time/Time.h"

namespace {

namespace fs = std::filesystem;

// Writes to the store the way the game's save does, without flushing it itself.
class SaveOnPause : public Component {
 public:
  // Holds the callbacks in order, so a test sees a doubled pause as well as a missing one.
  std::vector<std::string> calls;
  // Shows which thread ran the game's pause code; it has to be the main thread even when the
  // system announced it from another.
  std::thread::id pauseThread;

 protected:
  void OnApplicationPause(bool paused) override {
    calls.push_back(paused ? "pause" : "resume");
    if (paused) pauseThread = std::this_thread::get_id();
    if (paused) Preferences::Instance().SetInt("savedOnPause", 1);
  }
  void OnApplicationQuit() override {
    calls.push_back("quit");
    Preferences::Instance().SetString("savedOnQuit", "yes");
  }
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine is one object for the whole process, so whatever an earlier test left in it is
    // cleared before the app starts.
    Engine::Instance().Reset();
    folder = fs::temp_directory_path() / ("oxygrove-apptest-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    config.headless = true;
    config.dataDir = (folder / "data").string();
  }
  void TearDown() override {
    // The order matters: the app ends before the engine is reset, and the store in memory takes
    // over from the one on disk before the folder is removed.
    app.reset();
    Engine::Instance().Reset();
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    fs::remove_all(folder);
  }

  // Uses `config` as it stands, so a test changes it before calling this. The new app is built
  // before the assignment destroys an old one; a test that starts several must reset `app` in
  // between, or two would exist at once.
  App& StartApp() {
    app = std::make_unique<App>(config);
    std::string error;
    EXPECT_EQ(app->Start(error), 0) << error;
    return *app;
  }

  // SDL runs the event filter in the thread that sends the event, before the send returns.
  static void SendFromTheSystem(Uint32 type, bool fromAnotherThread) {
    auto send = [type] {
      SDL_Event event{};
      event.type = type;
      SDL_PushEvent(&event);
    };
    if (!fromAnotherThread) return send();
    // Joined at once, so the filter has finished when this returns, and the main thread does
    // nothing in the meantime.
    std::thread system(send);
    system.join();
  }

  // The component belongs to its scene, so the pointer must not be used once a run has ended.
  SaveOnPause* AddSaver() { return GameObject::Create("Saver")->AddComponent<SaveOnPause>(); }

  // What another process would read from the save file right now.
  std::string Committed(const std::string& key) {
    // A separate read-only connection sees only what has been committed. A value still in an open
    // transaction reads as an empty string, just as a missing key or a file that cannot be opened
    // does.
    sqlite3* db = nullptr;
    std::string value;
    const std::string path = (folder / "data" / "prefs.sqlite3").string();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &statement, nullptr);
      sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      sqlite3_finalize(statement);
    }
    // SQLite can hand out a handle even when opening fails, so it is closed either way; closing
    // null does nothing.
    sqlite3_close(db);
    return value;
  }

  fs::path folder;
  AppConfig config;
  std::unique_ptr<App> app;
};

TEST_F(AppTest, HeadlessFramesMoveFrameTimeAndTheWallClockTogether) {
  App& started = StartApp();
  const DateTime before = DateTime::UtcNow();
  const int64_t framesBefore = Time::FrameCount();
  // A headless frame lasts a sixtieth of a second, so 120 frames move the clock by 2 seconds.
  started.RunFrames(120);
  EXPECT_EQ(Time::FrameCount() - framesBefore, 120);
  EXPECT_NEAR(DateTime::UtcNow().TotalSeconds() - before.TotalSeconds(), 2.0, 1e-3);
  // Only the wall clock jumps: 2 seconds from the frames plus 3600 make the 3602 checked below.
  started.AdvanceClock(3600);
  EXPECT_EQ(Time::FrameCount() - framesBefore, 120) << "time away runs no frames";
  EXPECT_NEAR(DateTime::UtcNow().TotalSeconds() - before.TotalSeconds(), 3602.0, 1e-3);
}

TEST_F(AppTest, TheBackgroundPausesOnceAndCommitsTheSave) {
  App& started = StartApp();
  SaveOnPause* saver = AddSaver();
  started.RunFrames(1);
  started.SetBackground(true);
  // The repeated call must change nothing; a second pause would show up in the list of calls at
  // the end.
  started.SetBackground(true);
  // SetBackground pauses and commits before it returns, with no frame in between, unlike the
  // system's announcements tested further down.
  EXPECT_EQ(Committed("savedOnPause"), "1") << "the save is on disk when the pause returns";
  const int64_t frames = Time::FrameCount();
  // Asking for frames in the background must return without running one, so the frame counter
  // stands still.
  started.RunFrames(30);
  EXPECT_EQ(Time::FrameCount(), frames) << "no frames run while away";
  started.SetBackground(false);
  started.RunFrames(1);
  EXPECT_EQ(saver->calls, (std::vector<std::string>{"pause", "resume"}));
}

// The system's announcement goes through SDL's event filter: on phones from a thread of its own,
// on the desktop on the main thread. Either way the filter runs no game code but makes what the
// game has written durable, and the next frame pauses on the main thread.
class AppSystemBackgroundTest : public AppTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool FromAnotherThread() const { return GetParam(); }
};

TEST_P(AppSystemBackgroundTest, TheFilterCommitsWhatIsWrittenAndTheNextFramePausesOnce) {
  App& started = StartApp();
  SaveOnPause* saver = AddSaver();
  Preferences::Instance().SetInt("writtenBeforeThePause", 7);
  started.RunFrames(1);  // the frame's end marks what it wrote as whole
  // Written after the frame's end, so no mark covers it. The filter may interrupt the game between
  // two writes that belong together, which is why it commits only up to the last mark.
  Preferences::Instance().SetInt("writtenAfterTheMark", 8);

  SendFromTheSystem(SDL_APP_WILLENTERBACKGROUND, FromAnotherThread());
  SendFromTheSystem(SDL_APP_WILLENTERBACKGROUND, FromAnotherThread());
  EXPECT_EQ(Committed("writtenBeforeThePause"), "7") << "on disk when the filter returns";
  EXPECT_EQ(Committed("writtenAfterTheMark"), "") << "what the main thread did not mark is not committed";
  EXPECT_TRUE(saver->calls.empty()) << "no game code in the filter";
  // The filter only leaves word of the announcement; the app's state changes when the main thread
  // runs its next frame.
  EXPECT_FALSE(started.InBackground());
  EXPECT_EQ(Committed("savedOnPause"), "");

  // This frame takes up the announcement, pauses the game and flushes all that is written by then,
  // including the 8 that the filter had to leave.
  started.RunFrames(1);
  EXPECT_TRUE(started.InBackground());
  EXPECT_EQ(saver->calls, (std::vector<std::string>{"pause"})) << "once for both announcements";
  EXPECT_EQ(saver->pauseThread, std::this_thread::get_id());
  EXPECT_EQ(Committed("savedOnPause"), "1") << "the pause's save is flushed in the same frame";
  EXPECT_EQ(Committed("writtenAfterTheMark"), "8");

  SendFromTheSystem(SDL_APP_DIDENTERFOREGROUND, FromAnotherThread());
  started.RunFrames(1);
  EXPECT_FALSE(started.InBackground());
  EXPECT_EQ(saver->calls, (std::vector<std::string>{"pause", "resume"}));
}

// Runs each test of the suite twice, once per sending thread. The names become part of the test
// names, so they must differ and hold no spaces.
INSTANTIATE_TEST_SUITE_P(SentFrom, AppSystemBackgroundTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "AnotherThread" : "TheMainThread"; });

// On the desktop the filter runs inside the frame's own event pump: the pause follows in that frame.
TEST_F(AppTest, AnAnnouncementDuringTheFramesPumpPausesInThatFrame) {
  App& started = StartApp();
  SaveOnPause* saver = AddSaver();
  started.RunFrames(1);
  // Handlers run while the frame pumps its events, so this announcement comes when the frame has
  // already begun, and that same frame must still act on it.
  const int announcer = PlatformEvents::AddHandler([](const SDL_Event& event) {
    if (event.type == SDL_USEREVENT) SendFromTheSystem(SDL_APP_WILLENTERBACKGROUND, false);
  });
  SDL_Event trigger{};
  trigger.type = SDL_USEREVENT;
  SDL_PushEvent(&trigger);
  started.RunFrames(1);
  // The handler list is shared by the process, so the handler would otherwise stay for later
  // tests.
  PlatformEvents::RemoveHandler(announcer);
  EXPECT_TRUE(started.InBackground());
  EXPECT_EQ(saver->calls, (std::vector<std::string>{"pause"}));
}

TEST_F(AppTest, AQuickTripPumpedInOneFramePausesBeforeItResumes) {
  App& started = StartApp();
  SaveOnPause* saver = AddSaver();
  started.RunFrames(1);
  // Both announcements are waiting when the frame starts. Looking only at the final state would
  // show the foreground and skip the pause, and with it the game's save.
  SendFromTheSystem(SDL_APP_WILLENTERBACKGROUND, true);
  SendFromTheSystem(SDL_APP_DIDENTERFOREGROUND, true);
  started.RunFrames(1);
  EXPECT_FALSE(started.InBackground());
  EXPECT_EQ(saver->calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(AppTest, TheEndOfAScriptQuitsAndSaves) {
  // SetUp only removes the folder; it has to exist before the script can be written into it.
  fs::create_directories(folder);
  std::ofstream(folder / "s.script") << "frames 3\n";
  config.scriptPath = (folder / "s.script").string();
  StartApp();
  AddSaver();
  EXPECT_EQ(app->Run(), 0);
  EXPECT_EQ(Committed("savedOnQuit"), "yes");
}

TEST_F(AppTest, TheGameQuittingEndsTheScript) {
  fs::create_directories(folder);
  // If the script ran, its frames would move the counter and the expect would fail. An exit code
  // of 0 with the counter unchanged shows that the quit came before the first line.
  std::ofstream(folder / "s.script") << "frames 10\nexpect frame > 1000000\n";
  config.scriptPath = (folder / "s.script").string();
  StartApp();
  const int64_t frames = Time::FrameCount();
  Engine::Instance().Quit();
  EXPECT_EQ(app->Run(), 0);
  EXPECT_EQ(Time::FrameCount(), frames);
}

TEST_F(AppTest, TheWindowKeepsAMinimumSizeThatNeverGrowsASmallerRequest) {
  struct Case {
    int width, height, minimumWidth, minimumHeight;
  };
  // The first request is larger than 270 by 480 and gets that as its minimum. The second is
  // smaller both ways, so its minimum is the request itself, 200 by 300.
  for (const Case& test : {Case{540, 960, 270, 480}, Case{200, 300, 200, 300}}) {
    config.windowWidth = test.width;
    config.windowHeight = test.height;
    StartApp();
    int width = 0, height = 0;
    SDL_GetWindowMinimumSize(app->Window(), &width, &height);
    EXPECT_EQ(width, test.minimumWidth);
    EXPECT_EQ(height, test.minimumHeight);
    SDL_GetWindowSize(app->Window(), &width, &height);
    EXPECT_EQ(width, test.width);
    EXPECT_EQ(height, test.height);
    // The old app must be gone and the engine cleared before the next round starts another.
    app.reset();
    Engine::Instance().Reset();
  }
}

TEST_F(AppTest, TheWindowIconIsReadFromTheAssetsAndAMissingOneIsOnlyAWarning) {
  struct Case {
    const char* icon;
    bool warned;
  };
  for (const Case& test :
       {Case{"art/app/icon.svg", false}, Case{"art/app/icon.png", false}, Case{"art/app/no_such_icon.svg", true}}) {
    std::vector<std::string> warnings;
    // The lambda captures nothing, so it can serve as a plain function pointer; the list reaches
    // it through `user` instead.
    Log::SetListener(
        [](Log::Level level, std::string_view message, void* user) {
          if (level != Log::Level::Info) static_cast<std::vector<std::string>*>(user)->emplace_back(message);
        },
        &warnings);
    config.windowIcon = test.icon;
    StartApp();
    // `warnings` is local to this round, so the listener that points to it is removed before the
    // list goes away.
    Log::SetListener(nullptr, nullptr);
    // Counts only lines about the icon, so that another warning during the start does not decide
    // the result.
    const bool warned = std::any_of(warnings.begin(), warnings.end(),
                                    [](const std::string& line) { return line.find("window icon") != line.npos; });
    EXPECT_EQ(warned, test.warned) << test.icon;
    app.reset();
    Engine::Instance().Reset();
  }
}

TEST_P(AppSystemBackgroundTest, WhenTheSystemEndsTheAppWhatIsWrittenIsCommittedAndTheGameQuitsAndSaves) {
  App& started = StartApp();
  SaveOnPause* saver = AddSaver();
  Preferences::Instance().SetInt("writtenBeforeTheEnd", 5);
  started.RunFrames(1);

  SendFromTheSystem(SDL_APP_TERMINATING, FromAnotherThread());
  EXPECT_EQ(Committed("writtenBeforeTheEnd"), "5") << "on disk when the filter returns";
  EXPECT_TRUE(saver->calls.empty()) << "no game code in the filter";
  // As with the background, the filter commits but decides nothing for the game; the quit is
  // requested by the next frame.
  EXPECT_FALSE(started.QuitRequested());

  started.RunFrames(1);
  EXPECT_TRUE(started.QuitRequested());
  // The quit is already requested, so the run goes to its end, where the game's quit callback
  // writes its value and the store commits it.
  EXPECT_EQ(started.Run(), 0);  // the run's end destroys the saver with the scene
  EXPECT_EQ(Committed("savedOnQuit"), "yes");
}

TEST_F(AppTest, ShortOfMemoryTheCachedArtIsFreedAndMadeAgainWhenDrawn) {
  App& started = StartApp();
  Renderer& renderer = *Renderer::Current();
  // Puts at least one texture in the cache, since the check after the announcement would prove
  // nothing on an empty one.
  ASSERT_TRUE(renderer.Sprite("app/icon", 64, 64));
  ASSERT_GT(renderer.CachedTextureCount(), 0u);

  SendFromTheSystem(SDL_APP_LOWMEMORY, false);
  started.RunFrames(1);
  EXPECT_EQ(renderer.CachedTextureCount(), 0u);
  // The sprite must be made anew after its texture was freed; a count of 1 shows that only the one
  // asked for came back.
  EXPECT_TRUE(renderer.Sprite("app/icon", 64, 64));
  EXPECT_EQ(renderer.CachedTextureCount(), 1u);
}

}  // namespace
