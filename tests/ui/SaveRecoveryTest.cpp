// The save survives what a player's device does to it: a store damaged between two runs comes
// back from its newest backup, with a word to the player; a tampered export is refused and the
// game stays as it is, while the true export comes back whole.
#include <filesystem>
#include <fstream>
#include <string>

#include "ui/GameProcessTest.h"

namespace {
namespace fs = std::filesystem;

class SaveRecoveryTest : public GameProcessTest {
 protected:
  SaveRecoveryTest() : GameProcessTest("oxygrove-recovery-") {}

  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
};

TEST_F(SaveRecoveryTest, ADamagedStoreComesBackFromItsNewestBackupWithAWordToThePlayer) {
  // 4000 coins are in the backup taken when the game went to the background; the 300 after it
  // are only in the store, which is then damaged.
  ASSERT_EQ(Run("first",
                "wait 2.5\ndev coins 4000\nbackground\nforeground\nwait 0.5\n"
                "expect saves.backups == 1\ndev coins 300\nquit\n"),
            0)
      << Output("first");
  std::string bytes = Read(Data() / "prefs.sqlite3");
  ASSERT_GT(bytes.size(), 200u);
  for (size_t index = 100; index < bytes.size(); ++index) bytes[index] = char(0x5a);
  Write(Data() / "prefs.sqlite3", bytes);
  fs::remove(Data() / "prefs.sqlite3-wal");
  fs::remove(Data() / "prefs.sqlite3-shm");

  ASSERT_EQ(Run("second",
                "wait 3\nscreenshot restored.png\ndump restored.json\ntap okButton\nwait 0.6\n"
                "dump after.json\n"),
            0)
      << Output("second");
  const nlohmann::json restored = Dump("restored.json");
  ASSERT_FALSE(restored.is_discarded()) << Output("second");
  EXPECT_EQ(restored["coins"], 4000);
  EXPECT_TRUE(restored["saves"]["restoredFrom"].is_string()) << restored["saves"];
  EXPECT_NE(restored["saves"]["lastMessage"].get<std::string>().find("restored from its backup"), std::string::npos);
  EXPECT_EQ(restored["popups"], nlohmann::json::array({"Popups/SaveNoticePopup"}));
  EXPECT_EQ(Dump("after.json")["popups"], nlohmann::json::array());
  bool keptAside = false;
  for (const auto& entry : fs::directory_iterator(Data()))
    keptAside |= entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-");
  EXPECT_TRUE(keptAside);

  // Told once: the next start has nothing to say.
  ASSERT_EQ(Run("third", "wait 3\ndump third.json\n"), 0) << Output("third");
  EXPECT_EQ(Dump("third.json")["popups"], nlohmann::json::array());
  EXPECT_EQ(Dump("third.json")["coins"], 4000);
}

TEST_F(SaveRecoveryTest, ATamperedExportIsRefusedAndTheTrueOneComesBackWhole) {
  ASSERT_EQ(Run("export", "wait 2.5\ndev coins 1500\ndev export exported.txt\nquit\n"), 0) << Output("export");
  const std::string text = Read(folder / "exported.txt");
  ASSERT_TRUE(text.starts_with("oxygrove-save:1:")) << text;
  std::string tampered = text;
  const size_t at = tampered.size() / 2;
  tampered[at] = tampered[at] == 'Q' ? 'R' : 'Q';
  Write(folder / "tampered.txt", tampered);
  Write(folder / "truncated.txt", text.substr(0, text.size() / 3));
  Write(folder / "foreign.txt", "{\"coins\": 1e12}");

  ASSERT_EQ(
      Run("import",
          "wait 2.5\ndev coins 700\n"
          "dev import tampered.txt\nwait 0.5\nexpect coins == 2200\n"
          "expect saves.lastMessage contains \"checksum does not match\"\nscreenshot refused.png\n"
          "tap okButton\nwait 0.6\n"
          "dev import truncated.txt\nwait 0.5\nexpect coins == 2200\nexpect saves.lastMessage contains unchanged\n"
          "tap okButton\nwait 0.6\n"
          "dev import foreign.txt\nwait 0.5\nexpect coins == 2200\n"
          "expect saves.lastMessage contains \"not an Oxygrove save\"\n"
          "tap okButton\nwait 0.6\n"
          "dump before.json\n"
          "dev import exported.txt\nwait 1\nexpect coins == 1500\nexpect popups contains Popups/SaveNoticePopup\n"
          "dump after.json\nquit\n"),
      0)
      << Output("import");
  // Only the accepted import made a backup of the game it replaced.
  EXPECT_EQ(Dump("after.json")["saves"]["backups"].get<int>(), Dump("before.json")["saves"]["backups"].get<int>() + 1);
  ASSERT_EQ(Run("restart", "wait 2.5\nexpect coins == 1500\n"), 0) << Output("restart");
}

}  // namespace
