// Runs the real game binary the way a player or a CI job does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "platform/app/InstanceLock.h"

// POSIX leaves this declaration to the program. Passing it on gives the game the test's own
// environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  // Stays -1 when the process could not be started, which matches none of the codes the tests
  // expect.
  int exitCode = -1;
  std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a check on its text fails instead of
// throwing.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class AppProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together give each test its own folder, so tests run side by side
    // share neither a save nor its lock.
    folder = fs::temp_directory_path() / ("oxygrove-app-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Starts the binary, waits for it to exit and returns its code with both output streams. The
  // streams go to files rather than pipes, so a child that prints a lot cannot block on a full
  // pipe while the test sits in waitpid.
  Outcome Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), OXYGROVE_BINARY);
    // posix_spawn takes mutable pointers ended by a null. They point into the strings of
    // `arguments`, so the binary's path has to be inserted before this and the vector left alone
    // afterwards.
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string outPath = (folder / "stdout.txt").string(), errPath = (folder / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    Outcome outcome;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      waitpid(child, &status, 0);
      // A normal exit gives its own code. Death by a signal gives 128 plus the signal's number, as
      // shells do: an abort, signal 6, reads as 134 and cannot be mistaken for the game's own 0,
      // 1, 2 or 4.
      outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.out = ReadFile(outPath);
    outcome.err = ReadFile(errPath);
    return outcome;
  }

  std::string Script(const std::string& name, const std::string& text) {
    const fs::path path = folder / name;
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the game is started on it.
    std::ofstream(path) << text;
    return path.string();
  }

  // The seed is fixed, and the data folder is the same for all runs within a test, so a second run
  // finds what the first one left. Tests append further flags to this list.
  std::vector<std::string> Headless(const std::string& script) {
    return {"--headless", "--seed", "7", "--data-dir", (folder / "data").string(), "--script", script};
  }

  // The game's picture with `--window SIZE`, as the run wrote it.
  SDL_Surface* ScreenshotWithWindow(const std::string& size) {
    const std::string shot = (folder / "shot.png").string();
    auto arguments = Headless(Script("s.script", "frames 2\nscreenshot " + shot + "\n"));
    arguments.insert(arguments.end(), {"--window", size});
    EXPECT_EQ(Run(arguments).exitCode, 0);
    // Null when the picture cannot be read; otherwise the caller owns the surface and must free
    // it.
    SDL_Surface* image = IMG_Load(shot.c_str());
    EXPECT_TRUE(image) << IMG_GetError();
    return image;
  }

  fs::path folder;
};

TEST_F(AppProcessTest, HelpVersionAndBadFlags) {
  auto outcome = Run({"--help"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_NE(outcome.out.find("--headless"), std::string::npos);
  outcome = Run({"--version"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_NE(outcome.out.find("oxygrove " OXYGROVE_VERSION), std::string::npos);
  // An unknown flag, a value that is not a number and a size without a height are all usage
  // errors: exit code 2 and the usage text on stderr.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--bogus"}, {"--seed", "x"}, {"--window", "9"}}) {
    outcome = Run(bad);
    EXPECT_EQ(outcome.exitCode, 2) << bad[0];
    EXPECT_NE(outcome.err.find("usage:"), std::string::npos) << outcome.err;
  }
}

TEST_F(AppProcessTest, AnUnusableDataFolderIsAClearError) {
  // A plain file stands where a parent folder is needed, so the data folder cannot be created
  // whatever rights the user has.
  std::ofstream(folder / "file") << "x";
  const auto outcome =
      Run({"--headless", "--data-dir", (folder / "file" / "data").string(), "--script", Script("s.script", "quit\n")});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("data folder"), std::string::npos) << outcome.err;
}

TEST_F(AppProcessTest, ASecondGameOnTheSameDataFolderIsRefused) {
  // This process stands for the game already running on the folder.
  InstanceLock running;
  std::string reason;
  fs::create_directories(folder / "data");
  // The lock is taken by the test process, which is why the refusal below must name this process's
  // id.
  ASSERT_TRUE(running.Acquire((folder / "data").string(), reason)) << reason;
  const auto outcome = Run(Headless(Script("s.script", "frames 2\n")));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("another game is already running on it (process " + std::to_string(getpid()) + ")"),
            std::string::npos)
      << outcome.err;
  // The lock has to be checked before the store is opened, or the second game would already have
  // created the save file.
  EXPECT_FALSE(fs::exists(folder / "data" / "prefs.sqlite3")) << "the second game touched the save";

  running.Release();
  EXPECT_EQ(Run(Headless(Script("s.script", "frames 2\n"))).exitCode, 0) << "a lock let go is free again";
}

TEST_F(AppProcessTest, ScriptErrorsNameTheLineAndExitWithTwo) {
  struct Case {
    const char* text;
    // The start of the message only: the script's name and the line, counted from 1.
    const char* mentions;
  };
  const Case cases[] = {
      {"wait 0.1\nwait forever\n", "s.script:2:"},       // found while reading, before anything runs
      {"frames 2\nno-such-command 1\n", "s.script:2:"},  // found when the line runs
  };
  for (const Case& c : cases) {
    const auto outcome = Run(Headless(Script("s.script", c.text)));
    EXPECT_EQ(outcome.exitCode, 2) << c.text;
    EXPECT_NE(outcome.err.find(c.mentions), std::string::npos) << outcome.err;
  }
  const auto missing = Run(Headless((folder / "absent.script").string()));
  EXPECT_EQ(missing.exitCode, 2);
}

TEST_F(AppProcessTest, AHeadlessScriptRunsFramesDrawsAndDumps) {
  const std::string shot = (folder / "shot.png").string(), dump = (folder / "state.json").string();
  // `wait 1` runs 60 frames of simulated time and `frames 2` adds two, so the counter stands at
  // 62. Advancing the clock by an hour adds none.
  const auto outcome = Run(Headless(Script("s.script", "wait 1\nframes 2\nadvance-clock 3600\nscreenshot " + shot +
                                                           "\ndump " + dump + "\nexpect frame >= 62\n")));
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_GT(fs::file_size(shot), 100u);
  std::ifstream file(dump);
  const auto state = nlohmann::json::parse(file);
  EXPECT_EQ(state["frame"], 62);
  EXPECT_TRUE(fs::exists(folder / "data" / "oxygrove.log"));
}

TEST_F(AppProcessTest, TheWindowSizeIsHonouredAndTheCanvasFitsInsideIt) {
  SDL_Surface* loaded = ScreenshotWithWindow("800x400");
  ASSERT_TRUE(loaded);
  // Fixes the layout at four bytes a pixel in the order red, green, blue, alpha, whatever format
  // the picture was loaded in; pixel() below counts on it.
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(image->w, 800);
  EXPECT_EQ(image->h, 400);
  auto pixel = [&](int x, int y) {
    // Rows lie `pitch` bytes apart, which can be more than the width times 4.
    const auto* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
    return (p[0] << 16) | (p[1] << 8) | p[2];
  };
  // The portrait canvas fills the middle; the bands beside it show the margin.
  EXPECT_NE(pixel(5, 200), pixel(400, 20));
  // Columns 5 and 795 lie in the left and right bands of the 800 pixel picture, so both show the
  // same margin.
  EXPECT_EQ(pixel(5, 200), pixel(795, 200));
  SDL_FreeSurface(image);
}

TEST_F(AppProcessTest, APhoneShapedWindowGetsATallCanvasAndTheSafeAreaAsked) {
  const std::string dump = (folder / "state.json").string();
  auto arguments = Headless(Script("s.script", "frames 2\ndump " + dump + "\n"));
  // Mixes the `--flag=value` and `--flag value` forms and ends with a bare `--`, all of which must
  // be accepted.
  arguments.insert(arguments.end(), {"--window=1080x2400", "--safe-area", "110,70", "--"});
  const auto outcome = Run(arguments);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  std::ifstream file(dump);
  const auto screen = nlohmann::json::parse(file)["screen"];
  EXPECT_EQ(screen["canvas"]["width"], 1080);
  EXPECT_EQ(screen["canvas"]["height"], 2400);
  EXPECT_EQ(screen["safeArea"]["top"], 110);
  EXPECT_EQ(screen["safeArea"]["bottom"], 70);
}

TEST_F(AppProcessTest, HeadlessWinsOverADisplayDriverInTheEnvironment) {
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  // Copied because setenv may make the pointer from getenv invalid. The old value is put back
  // before the check, so a failure does not leave the changed one behind.
  const std::string saved = previous ? previous : "";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  const auto outcome = Run(Headless(Script("s.script", "frames 2\n")));
  if (previous) {
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
}

TEST_F(AppProcessTest, ExpectFailuresAndCrashes) {
  auto outcome = Run(Headless(Script("s.script", "frames 1\nexpect frame > 100\n")));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("s.script:2:"), std::string::npos) << outcome.err;
  // The crash must end the run with 4 before the next line is reached; the expect there would fail
  // and give 1.
  outcome = Run(Headless(Script("s.script", "frames 1\ncrash\nexpect frame > 100\n")));
  EXPECT_EQ(outcome.exitCode, 4);
}

TEST_F(AppProcessTest, AWindowLargerThanTheRendererDrawsIsShrunkKeepingItsShape) {
  SDL_Surface* image = ScreenshotWithWindow("6000x12000");
  ASSERT_TRUE(image);
  // Both sides shrink by the same factor: 12000 becomes 4096, so 6000 becomes 2048.
  EXPECT_EQ(image->w, 2048);
  EXPECT_EQ(image->h, 4096);
  SDL_FreeSurface(image);
  EXPECT_NE(ReadFile(folder / "data" / "oxygrove.log").find("more than the renderer can draw"), std::string::npos);
}

TEST_F(AppProcessTest, AScriptThatCannotBeReadOrWrittenIsAScriptError) {
  std::ofstream(folder / "file") << "x";
  // The parent of this path is a plain file, so neither the screenshot nor the dump can be written
  // there.
  const std::string inFile = (folder / "file" / "out").string();
  const std::string cases[] = {
      folder.string(),  // a folder named as the script
      Script("shot.script", "frames 1\nscreenshot " + inFile + ".png\n"),
      Script("dump.script", "frames 1\ndump " + inFile + ".json\n"),
  };
  for (const std::string& script : cases) {
    const auto outcome = Run(Headless(script));
    EXPECT_EQ(outcome.exitCode, 2) << script << ": " << outcome.err;
    EXPECT_FALSE(outcome.err.empty()) << script;
  }
}

}  // namespace
