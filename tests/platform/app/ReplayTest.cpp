// A session recorded with --record and played again with --script on a fresh data folder is the
// same game: the dumps at the end are equal, and so is every stored value of the two saves.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {
namespace fs = std::filesystem;

using StoredValues = std::vector<std::tuple<std::string, std::string, std::string>>;

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) / ("oxygrove-replay-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    for (const char* run : {"recorded", "replayed"}) fs::create_directories(folder / run);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(folder);
  }

  // Runs the game headless in the run's own folder (where its relative dumps land); returns the
  // exit code.
  int Run(const std::string& run, const std::string& arguments) {
    const fs::path where = folder / run;
    const std::string command = "cd \"" + where.string() + "\" && \"" + OXYGROVE_BINARY +
                                "\" --headless --data-dir data " + arguments + " > out.txt 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  StoredValues Save(const std::string& run) {
    StoredValues values;
    sqlite3* db = nullptr;
    const std::string path = (folder / run / "data" / "prefs.sqlite3").string();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << path;
      sqlite3_close(db);
      return values;
    }
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, CAST(value AS TEXT) FROM prefs ORDER BY key", -1, &rows, nullptr);
    while (rows && sqlite3_step(rows) == SQLITE_ROW) {
      auto text = [rows](int column) {
        const unsigned char* value = sqlite3_column_text(rows, column);
        return std::string(value ? reinterpret_cast<const char*>(value) : "");
      };
      values.emplace_back(text(0), text(1), text(2));
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return values;
  }

  fs::path folder;
};

// Taps that plant and grow the oak and raise a level, a drag in move mode, a rewarded video shown
// by the built-in network on its own timing, time away and a scroll.
constexpr const char* Session = R"(dev finish-tutorial
wait 2.5
tap treeTabButton
wait 0.7
tap TreeRow0/unlockButton
wait 0.6
tap 0/slot0/plantButton
wait 1.3
dev tree 0 1000 1
tap 0/slot0/tree
wait 1.2
tap 0/slot0/tree
tap 0/slot0/tree
wait 0.5
tap levelUpButton
wait 0.8
tap x3Button
wait 16.5
tap moveTabButton
wait 1
drag 0/slot0/tree 0/slot2 1
wait 0.6
tap doneButton
wait 0.6
scroll boardScroll -400
wait 1
background
advance-clock 3600
foreground
wait 2
dump final.json
)";

TEST_F(ReplayTest, ARecordedSessionPlaysBackToTheSameGame) {
  std::ofstream(folder / "recorded" / "session.script") << Session;
  ASSERT_EQ(Run("recorded", "--seed 7 --record session.recording --script session.script"), 0)
      << Read(folder / "recorded" / "out.txt");
  const std::string recording = Read(folder / "recorded" / "session.recording");
  // Every input the game received is there with its frame; the script's own taps are not.
  EXPECT_NE(recording.find("seed 7\n"), std::string::npos) << recording;
  EXPECT_NE(recording.find("start-clock "), std::string::npos);
  EXPECT_NE(recording.find(" mouse-down "), std::string::npos);
  EXPECT_NE(recording.find(" mouse-wheel "), std::string::npos);
  EXPECT_NE(recording.find("\nbackground\nadvance-clock 3600\nforeground\n"), std::string::npos);
  EXPECT_EQ(recording.find("\ntap "), std::string::npos);

  fs::copy_file(folder / "recorded" / "session.recording", folder / "replayed" / "session.recording");
  ASSERT_EQ(Run("replayed", "--script session.recording"), 0) << Read(folder / "replayed" / "out.txt");

  const std::string recorded = Read(folder / "recorded" / "final.json");
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(recorded, Read(folder / "replayed" / "final.json"));
  // The video was watched and paid: the replay saw it arrive and end in the same frames.
  EXPECT_NE(recorded.find("WATCH_VIDEO_FOR_X3_LEVEL_UP"), std::string::npos) << recorded;
  const StoredValues save = Save("recorded");
  EXPECT_FALSE(save.empty());
  EXPECT_EQ(save, Save("replayed"));
}

TEST_F(ReplayTest, AReplayOutOfStepWithItsRecordingIsAScriptError) {
  std::ofstream(folder / "replayed" / "bad.recording") << "seed 1\nframes 10\ninput 3 mouse-down 10 10 1 1 0\n";
  EXPECT_EQ(Run("replayed", "--script bad.recording"), 2);
  EXPECT_NE(Read(folder / "replayed" / "out.txt").find("out of step"), std::string::npos);
}

TEST_F(ReplayTest, AHeaderLineAfterOtherCommandsIsRefusedBeforeAnythingRuns) {
  std::ofstream(folder / "replayed" / "late.script") << "wait 1\nseed 3\n";
  EXPECT_EQ(Run("replayed", "--script late.script"), 2);
  EXPECT_NE(Read(folder / "replayed" / "out.txt").find("late.script:2:"), std::string::npos);
}

}  // namespace
