/*
 * Plays the part of the game loop and the script runner for an InputRecorder, then compares the
 * file it writes. The tests call FrameDone, Dispatched, Background and the line calls in the order
 * a run would make them. The recorder gathers finished frames into a "frames N" line that goes
 * before the next thing written. Body ends the recording, so it comes last in a test.
 */
#include "platform/automation/InputRecorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/time/Time.h"

namespace {
namespace fs = std::filesystem;

class InputRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    path = fs::path(::testing::TempDir()) / ("recorder-" + std::to_string(::getpid()) + ".script");
    RecordingHeader header;
    header.seed = 5;
    std::string error;
    recorder = InputRecorder::Open(path.string(), header, error);
    // A fatal failure in SetUp makes the framework skip the test body, so the recorder is not used
    // when it could not be opened.
    ASSERT_TRUE(recorder) << error;
  }
  void TearDown() override { fs::remove(path); }

  // What was recorded after the comment and the header.
  std::string Body() {
    // Finishing comes before reading, so that what the recorder still holds is in the file.
    recorder->Finish();
    std::ifstream in(path);
    std::string text(std::istreambuf_iterator<char>(in), {});
    const std::string header = "seed 5\n";
    const size_t at = text.find(header);
    // Without the header the whole text is returned, and the failed comparison then shows it.
    return at == std::string::npos ? text : text.substr(at + header.size());
  }
  static ScriptLine Line(std::vector<std::string> words) { return {1, std::move(words)}; }
  static SDL_Event Down(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.clicks = 1;
    return e;
  }

  fs::path path;
  std::unique_ptr<InputRecorder> recorder;
};

TEST_F(InputRecorderTest, InputComesWithItsFrameAfterTheFramesBeforeIt) {
  recorder->FrameDone();
  recorder->FrameDone();
  // The clock and the recorder are moved separately, two frames each, so the click falls in frame
  // 2 with two finished frames before it.
  Time::BeginFrame(1.0f / 60);
  Time::BeginFrame(1.0f / 60);
  recorder->Dispatched(Down(10, 20));
  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  recorder->Dispatched(window);
  recorder->FrameDone();
  recorder->ClockAdvanced(3600.25);
  EXPECT_EQ(Body(), "frames 2\ninput 2 mouse-down 10 20 1 1 0\nframes 1\nadvance-clock 3600.25\n");
}

TEST_F(InputRecorderTest, ATripAwayDuringAFrameIsWrittenAfterThatFrame) {
  recorder->FrameDone();
  // The second argument marks a change in the middle of a frame, whose line waits for that frame's
  // FrameDone. One frame before and the current one make "frames 2", then "background". The last
  // call leaves it out and is written directly.
  recorder->Background(true, true);
  recorder->FrameDone();
  recorder->FrameDone();
  recorder->Background(false, true);
  recorder->FrameDone();
  recorder->Background(true);
  EXPECT_EQ(Body(), "frames 2\nbackground\nframes 2\nforeground\nbackground\n");
}

TEST_F(InputRecorderTest, ScriptLinesAreWrittenAsTheyStandUnlessTheyMakeInput) {
  recorder->LineStarting(Line({"tap", "treeTabButton"}));
  recorder->Dispatched(Down(1, 2));
  recorder->FrameDone();
  recorder->LineDone(Line({"tap", "treeTabButton"}));
  recorder->LineStarting(Line({"wait", "1"}));
  // Neither the tap nor the wait is written as a line, so this frame and the one during the tap
  // add up to "frames 2".
  recorder->FrameDone();
  recorder->LineDone(Line({"wait", "1"}));
  // A command written as it stands replays what it does itself: its frames and events are not
  // recorded again.
  recorder->LineStarting(Line({"dev", "coins", "5"}));
  recorder->FrameDone();
  recorder->Dispatched(Down(3, 4));
  recorder->LineDone(Line({"dev", "coins", "5"}));
  recorder->LineStarting(Line({"screenshot", "shots/first try.png"}));
  recorder->LineDone(Line({"screenshot", "shots/first try.png"}));
  // No LineDone follows, as when a script ends on this line, and the line must still reach the
  // file.
  recorder->LineStarting(Line({"expect", "tab", "==", "say \"hi\""}));
  EXPECT_EQ(Body(),
            "input 0 mouse-down 1 2 1 1 0\nframes 2\ndev coins 5\nscreenshot \"shots/first try.png\"\n"
            "expect tab == \"say \\\"hi\\\"\"\n");
}

}  // namespace
