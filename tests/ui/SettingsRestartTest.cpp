// What the player sets survives a restart, and quitting from the exit popup saves the game and
// plans the reminder for players who leave, with exit code 0.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "services/LocalNotificationController.h"

namespace {
namespace fs = std::filesystem;

class SettingsRestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) / ("oxygrove-settings-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(folder);
  }

  // Runs the game headless on the shared data folder with `script`; returns the exit code.
  int Run(const std::string& name, const std::string& script) {
    const fs::path path = folder / (name + ".script");
    // A game with its first-run tutorial behind it.
    std::ofstream(path) << "dev finish-tutorial\n" << script;
    const std::string command = std::string("\"") + OXYGROVE_BINARY + "\" --headless --seed 1 --data-dir \"" +
                                Data().string() + "\" --script \"" + path.string() + "\" > \"" +
                                (folder / (name + ".out")).string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Data() const { return folder / "data"; }
  static nlohmann::json Read(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
  }
  std::string Output(const std::string& name) {
    std::ifstream in(folder / (name + ".out"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder;
};

TEST_F(SettingsRestartTest, EverySwitchAndTheBalanceSurviveQuittingFromTheExitPopup) {
  const std::string first =
      "wait 2.5\n"
      "dev coins 7777\n"
      "tap settingButton\nwait 0.6\n"
      "tap soundButton\nwait 0.3\n"
      "tap musicButton\nwait 0.3\n"
      "tap vibrationButton\nwait 0.3\n"
      "tap themeModeButton\nwait 0.3\n"
      "tap SettingsPopup/closeButton\nwait 0.5\n"
      "key back\nwait 0.6\n"
      "tap yesButton\nwait 1\n"
      // Never reached when Yes quits.
      "expect frame < 0\n";
  ASSERT_EQ(Run("first", first), 0) << Output("first");

  const nlohmann::json reminders = Read(Data() / "notifications.json");
  ASSERT_FALSE(reminders.is_discarded()) << Output("first");
  EXPECT_NE(reminders.dump().find(std::to_string(LocalNotificationController::QuitGameNotificationId)),
            std::string::npos)
      << reminders.dump();

  const std::string second = "wait 2.5\ndump " + (folder / "after.json").string() + "\n";
  ASSERT_EQ(Run("second", second), 0) << Output("second");
  const nlohmann::json after = Read(folder / "after.json");
  EXPECT_EQ(after["settings"],
            (nlohmann::json{{"sound", false}, {"music", false}, {"vibration", false}, {"nightMode", true}}));
  EXPECT_EQ(after["theme"], "Night");
  EXPECT_EQ(after["music"]["playing"], false);  // music off: the background does not start it
  EXPECT_GE(after["coins"].get<double>(), 7777);
  EXPECT_EQ(after["popups"], nlohmann::json::array());
}
}  // namespace
