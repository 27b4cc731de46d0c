// The start-up check: an unfinished tutorial clears the store but the terms flag; a finished one
// and a save from before the tutorial that holds progress are kept whole.
#include "tutorial/TutorialCheckCompleted.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "core/SectionSettings.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "tutorial/TutorialManager.h"

namespace {
// The tree id used by the case that holds only the oak, which does not count as progress.
constexpr const char* OakId = "f1161efe-b749-4191-b51c-35237da3606d";

// One stored state before the start: `save` writes it, and `kept` says whether it must still be
// there after the check. The name also becomes the test's name, so it has to be unique and hold
// only letters, digits or underscores.
struct StartCase {
  const char* name;
  std::function<void(Preferences&)> save;
  bool kept;
};

// How a case reads in the test list and in failures: "DoneStoredAsZero, save cleared".
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name << (c.kept ? ", save kept" : ", save cleared"); }

// Each case stores coins, because the test tells a kept save from a cleared one by whether this
// key is still there.
void Coins(Preferences& store) { store.SetString(SectionSettings::Key_Money, "1234"); }
// A tutorial stopped at step 4 with level index 3. Without the tutorial keys that level would save
// the store, as a later case shows with 2, so a tutorial once begun outweighs progress.
void Unfinished(Preferences& store) {
  Coins(store);
  store.SetInt(TutorialManager::Current_Tutorial_Key, 4);
  store.SetInt(TutorialManager::Tutorial_Show_Key, 1);
  store.SetInt("currentLevelIndexKey", 3);
}

class TutorialCheckCompletedTest : public ::testing::TestWithParam<StartCase> {
 protected:
  // A fresh store in memory before and after each case, so nothing leaks into the next test.
  void SetUp() override { Preferences::SetInstance(std::make_unique<MemoryPreferences>()); }
  void TearDown() override { Preferences::SetInstance(std::make_unique<MemoryPreferences>()); }
};

TEST_P(TutorialCheckCompletedTest, KeepsOrClearsTheSave) {
  Preferences& store = Preferences::Instance();
  // Stored before the check runs, so that its survival can be tested in both outcomes.
  store.SetInt(SectionSettings::TermOfServiceShowKey, 0);
  GetParam().save(store);
  TutorialCheckCompleted::Run();
  EXPECT_EQ(store.HasKey(SectionSettings::Key_Money), GetParam().kept);
  EXPECT_FALSE(SectionSettings::TermOfServiceShow()) << "the terms flag survives either way";
  // Some kept saves never had the done key. The check must write it, since the default here is
  // false.
  if (GetParam().kept) {
    EXPECT_TRUE(SectionSettings::GetBool(TutorialManager::Tutorial_Done_Key, false));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, TutorialCheckCompletedTest,
    ::testing::Values(StartCase{"UnfinishedTutorialWithProgress", Unfinished, false},
                      StartCase{"DoneStoredAsZero",
                                [](Preferences& s) {
                                  Coins(s);
                                  // The key exists but holds 0: its presence alone does not mean
                                  // finished.
                                  s.SetInt(TutorialManager::Tutorial_Done_Key, 0);
                                },
                                false},
                      StartCase{"NoTutorialAndOnlyCoins", Coins, false},
                      StartCase{"NoTutorialAndOnlyTheOak",
                                [](Preferences& s) {
                                  Coins(s);
                                  // Even at level 40 the oak alone is no sign of an older save
                                  // with progress.
                                  s.SetString(SectionSettings::KEY_TreeData,
                                              std::string(R"({")") + OakId + R"(": {"seed": 1, "level": 40}})");
                                },
                                false},
                      StartCase{"Finished",
                                [](Preferences& s) {
                                  Coins(s);
                                  s.SetInt(TutorialManager::Tutorial_Done_Key, 1);
                                },
                                true},
                      StartCase{"NoTutorialAndALevelAboveOne",
                                [](Preferences& s) {
                                  Coins(s);
                                  // Index 2 is enough to count as progress with no tutorial key
                                  // stored.
                                  s.SetInt("currentLevelIndexKey", 2);
                                },
                                true},
                      StartCase{"NoTutorialAndASecondTreeType",
                                [](Preferences& s) {
                                  Coins(s);
                                  // A single tree with an id other than the oak's is enough,
                                  // whatever its level.
                                  s.SetString(SectionSettings::KEY_TreeData, R"({"another-tree": {"seed": 1}})");
                                },
                                true},
                      StartCase{"NoTutorialAndAThirdFloorOpened",
                                [](Preferences& s) {
                                  Coins(s);
                                  // Entries 1 and 2 are both unlocked, which counts as progress.
                                  s.SetString(
                                      SectionSettings::KEY_BoardData,
                                      R"({"1": {"key": "1", "unlocked": true}, "2": {"key": "2", "unlocked": true}})");
                                },
                                true},
                      StartCase{"NoTutorialAndAnUnreadableBoard",
                                [](Preferences& s) {
                                  Coins(s);
                                  // A board that cannot be parsed proves no progress. The check
                                  // has to get through it without failing and clear the save.
                                  s.SetString(SectionSettings::KEY_BoardData, "{not json");
                                },
                                false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST(TutorialCheckCompletedKeptSave, AnOldSaveCountsAsFinishedWithEveryButtonAllowed) {
  Preferences::SetInstance(std::make_unique<MemoryPreferences>());
  // Only a level is stored, with no tutorial key, as in a save from before the tutorial.
  Preferences::Instance().SetInt("currentLevelIndexKey", 12);
  TutorialCheckCompleted::Run();
  EXPECT_EQ(Preferences::Instance().GetInt("currentLevelIndexKey"), 12);
  // The three buttons are allowed although no tutorial step ever unlocked them in this store.
  EXPECT_TRUE(TutorialManager::PowerUpButtonShow());
  EXPECT_TRUE(TutorialManager::MoveButtonShow());
  EXPECT_TRUE(TutorialManager::TopBannerButtonShow());
  // Once marked, the next start finds a finished tutorial.
  Preferences::Instance().SetInt("currentLevelIndexKey", 1);
  // Level 1 alone would not save the store, so the key can only survive through the finished mark
  // the first run left.
  TutorialCheckCompleted::Run();
  EXPECT_TRUE(Preferences::Instance().HasKey("currentLevelIndexKey"));
  // There is no fixture here to clean up, so the test leaves an empty store itself.
  Preferences::SetInstance(std::make_unique<MemoryPreferences>());
}
}  // namespace
