/*
 * Runs short scripts through ScriptRunner against a fake host that counts frames and notes calls
 * instead of running a game. A script's text is parsed, its built-in commands act on the host, and
 * other names are looked up in ScriptCommands, where the tests register their own. Expectations
 * and dumps read the state that StateDump gathers, here a single coin count. The tests then look
 * at the ending, the line and the message of the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/automation/StateDump.h"

namespace {

// Records what the script asked of the app.
class FakeHost : public ScriptHost {
 public:
  void RunFrames(int count) override {
    // Quitting stops the count at once, as a closing game would, so "frames" tells exactly how far
    // a wait got.
    for (int i = 0; i < count && !quit; ++i) {
      ++frames;
      if (frames == quitAtFrame) quit = true;
    }
  }
  double FrameSeconds() const override { return 1.0 / 60.0; }
  void AdvanceClock(double seconds) override { clockSeconds += seconds; }
  // One letter for each call, so the log shows the order as well as the number of changes.
  void SetBackground(bool background) override { log += background ? "B" : "F"; }
  bool SaveScreenshot(const std::string& path) override {
    // The file is written even when failure is reported. Opening a stream makes no folders, so the
    // file appears only if the runner has made the parent folder first.
    std::ofstream(path) << "png";
    return screenshotsWork;
  }
  bool QuitRequested() const override { return quit; }

  int frames = 0;
  // Frames are counted from 1, so -1 is not reached and the host does not quit by itself.
  int quitAtFrame = -1;
  bool quit = false;
  bool screenshotsWork = true;
  double clockSeconds = 0;
  std::string log;
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("oxygrove-runner-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // The function reads coins when the state is asked for, so a change made by a script command
    // shows in a later expect. It holds this fixture's address and therefore has to be
    // unregistered in TearDown.
    StateDump::Register("testCoins", [this] { return nlohmann::json(coins); });
  }
  void TearDown() override {
    StateDump::Unregister("testCoins");
    // The command registry outlives the fixture, and the handlers refer to locals of a test. A
    // test that registers a new name must add it here.
    for (const char* name : {"dev", "dev coins", "tap"}) ScriptCommands::Unregister(name);
    ScriptCommands::SetReadinessNote(nullptr);
    std::filesystem::remove_all(folder);
  }
  ScriptRunner::Result Run(const std::string& text) {
    ScriptError error;
    auto script = Script::Parse(text, "t.script", error);
    EXPECT_TRUE(script) << error.ToString();
    // A text that does not parse is reported as an Error ending, so callers can handle both kinds
    // of failure alike.
    if (!script) return {ScriptRunner::Ending::Error, error.line, error.ToString()};
    return ScriptRunner::Run(*script, host);
  }

  std::filesystem::path folder;
  FakeHost host;
  double coins = 30;
};

TEST_F(ScriptRunnerTest, WaitsRunWholeFramesOfSimulatedTime) {
  EXPECT_EQ(ScriptRunner::FramesFor(1, 1.0 / 60), 60);
  EXPECT_EQ(ScriptRunner::FramesFor(0.5, 1.0 / 60), 30);
  // Parts of a frame are rounded up: 0.01 s is 0.6 of a frame and runs 1. Zero seconds run none.
  EXPECT_EQ(ScriptRunner::FramesFor(0.01, 1.0 / 60), 1);
  EXPECT_EQ(ScriptRunner::FramesFor(0, 1.0 / 60), 0);
  const auto result = Run("wait 2\nframes 5\nadvance-clock 3600\nbackground\nforeground\n");
  EXPECT_EQ(result.ending, ScriptRunner::Ending::Finished);
  // Two seconds at 60 frames give 120, plus the 5 asked for; advancing the clock runs no frames.
  EXPECT_EQ(host.frames, 125);
  EXPECT_DOUBLE_EQ(host.clockSeconds, 3600);
  EXPECT_EQ(host.log, "BF");
}

TEST_F(ScriptRunnerTest, EndingsAndTheirLines) {
  struct Case {
    const char* text;
    ScriptRunner::Ending ending;
    int line;
  };
  const Case cases[] = {
      {"wait 1\nquit\nframes 10\n", ScriptRunner::Ending::Quit, 2},
      {"frames 1\n\ncrash\nframes 1\n", ScriptRunner::Ending::Crash, 3},
      {"expect testCoins >= 30\nexpect testCoins > 30\nframes 1\n", ScriptRunner::Ending::ExpectFailed, 2},
      {"expect nothing == 1\n", ScriptRunner::Ending::ExpectFailed, 1},
      {"frames 1\nfly 3\n", ScriptRunner::Ending::Error, 2},
      {"dev no-such-power 5\n", ScriptRunner::Ending::Error, 1},
  };
  for (const Case& c : cases) {
    // Frames and the quit flag stay in the host between runs, so each row gets a new one.
    host = FakeHost();
    const auto result = Run(c.text);
    EXPECT_EQ(result.ending, c.ending) << c.text;
    EXPECT_EQ(result.line, c.line) << c.text;
    if (c.ending == ScriptRunner::Ending::Error || c.ending == ScriptRunner::Ending::ExpectFailed) {
      // Searching backwards from position 0 can match only at the start, so this tests that the
      // message begins with file and line.
      EXPECT_EQ(result.message.rfind("t.script:" + std::to_string(c.line) + ": ", 0), 0u) << result.message;
    }
  }
}

TEST_F(ScriptRunnerTest, AFailedExpectSaysWhy) {
  const auto result = Run("expect testCoins > 30\n");
  EXPECT_NE(result.message.find("testCoins"), std::string::npos);
  EXPECT_NE(result.message.find("30"), std::string::npos);
}

TEST_F(ScriptRunnerTest, TheGameQuittingEndsTheScript) {
  host.quitAtFrame = 10;
  const auto result = Run("wait 1\nframes 1\nexpect testCoins == 0\n");
  // "wait 1" would take 60 frames, but the host quits in the 10th. Coins are 30, so the last line
  // would give ExpectFailed if it were still run.
  EXPECT_EQ(result.ending, ScriptRunner::Ending::GameQuit);
  EXPECT_EQ(host.frames, 10);
}

TEST_F(ScriptRunnerTest, GameCommandsRunByTheirLongestName) {
  std::vector<std::string> got;
  ScriptCommands::Register("dev", [&](const std::vector<std::string>& args) {
    got = args;
    got.insert(got.begin(), "dev");
    // An empty string means success; any other text is the error message, as "tap" returns for
    // "nowhere".
    return std::string();
  });
  ScriptCommands::Register("dev coins", [&](const std::vector<std::string>& args) {
    // "dev coins 12" fits both names, and the longer one wins, so only "12" arrives here and 30
    // becomes 42. "dev level 3" has no longer match and goes to "dev" with both words.
    coins += std::stod(args.at(0));
    return std::string();
  });
  ScriptCommands::Register("tap", [](const std::vector<std::string>& args) {
    return args.at(0) == "nowhere" ? std::string("no active object named 'nowhere'") : std::string();
  });
  auto result = Run("dev coins 12\nexpect testCoins == 42\ndev level 3\ntap here\n");
  EXPECT_EQ(result.ending, ScriptRunner::Ending::Finished) << result.message;
  EXPECT_EQ(got, (std::vector<std::string>{"dev", "level", "3"}));
  result = Run("tap nowhere\n");
  EXPECT_EQ(result.ending, ScriptRunner::Ending::Error);
  EXPECT_NE(result.message.find("nowhere"), std::string::npos);
  // A command that throws is a script error on its line, not the end of the process.
  ScriptCommands::Register("dev", [](const std::vector<std::string>&) -> std::string {
    // Registering "dev" a second time replaces the handler above, which is why the next script
    // ends in this error.
    throw std::runtime_error("no such level");
  });
  result = Run("frames 1\ndev level high\n");
  EXPECT_EQ(result.ending, ScriptRunner::Ending::Error);
  EXPECT_EQ(result.line, 2);
  EXPECT_NE(result.message.find("no such level"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ACommandAskedBeforeTheGameIsUpSaysWhenItWillBe) {
  auto result = Run("dev coins 5\n");
  EXPECT_EQ(result.message, "t.script:1: unknown command 'dev' (nor 'dev coins')");
  // The note decides the wording for an unregistered command. Text in it means the game is still
  // starting and the command may come later; an empty note or none means the name is simply
  // unknown.
  ScriptCommands::SetReadinessNote([] { return std::string("the game comes in 1.5 s"); });
  result = Run("frames 1\ndev coins 5\n");
  EXPECT_EQ(result.ending, ScriptRunner::Ending::Error);
  EXPECT_EQ(result.message, "t.script:2: 'dev coins' is not available yet: the game comes in 1.5 s");
  ScriptCommands::SetReadinessNote([] { return std::string(); });  // the game is up
  result = Run("dev coins 5\n");
  EXPECT_EQ(result.message, "t.script:1: unknown command 'dev' (nor 'dev coins')");
}

TEST_F(ScriptRunnerTest, DumpsAndScreenshotsGoWhereAsked) {
  // SetUp removes the folder without making it again, so the runner must create every missing
  // parent for the dump and the screenshot.
  const auto dump = folder / "deep" / "state.json";
  const auto shot = folder / "shots" / "one.png";
  const auto result = Run("dump \"" + dump.string() + "\"\nscreenshot \"" + shot.string() + "\"\n");
  ASSERT_EQ(result.ending, ScriptRunner::Ending::Finished) << result.message;
  std::ifstream file(dump);
  const auto state = nlohmann::json::parse(file);
  EXPECT_EQ(state["testCoins"], 30);
  EXPECT_TRUE(std::filesystem::exists(shot));

  host.screenshotsWork = false;
  EXPECT_EQ(Run("screenshot \"" + shot.string() + "\"\n").ending, ScriptRunner::Ending::Error);
  // The folder exists by now only because the dump above made it. The plain file in it then blocks
  // the path of the next dump.
  std::ofstream(folder / "file") << "x";
  EXPECT_EQ(Run("dump \"" + (folder / "file" / "state.json").string() + "\"\n").ending, ScriptRunner::Ending::Error);
}

}  // namespace
