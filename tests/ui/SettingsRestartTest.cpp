// What the player sets survives a restart, and quitting from the exit popup saves the game and
// plans the reminder for players who leave, with exit code 0.
#include <filesystem>
#include <string>

#include "services/LocalNotificationController.h"
#include "ui/GameProcessTest.h"

namespace {
namespace fs = std::filesystem;

class SettingsRestartTest : public GameProcessTest {
 protected:
  SettingsRestartTest() : GameProcessTest("oxygrove-settings-") {}
  nlohmann::json Read(const fs::path& path) const { return Dump(path); }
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
