// The settings popup's switches, the rating prompt, the back key's exit popup and the day and
// night theme, on the real game screen with a sound manager.
#include <gtest/gtest.h>

#include <vector>

#include "GameScreenTestSupport.h"
#include "core/GameConfig.h"
#include "core/GameConfigManager.h"
#include "core/LogCapture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/BackKey.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Image.h"
#include "services/SoundManager.h"
#include "ui/BackgroundController.h"
#include "ui/BaseScene.h"
#include "ui/CheckQuitGame.h"
#include "ui/ExitPopup.h"
#include "ui/RateController.h"
#include "ui/RatePopup.h"
#include "ui/SettingsPopup.h"
#include "ui/SoundSwitchHooks.h"
#include "ui/ThemeController.h"

namespace {
// Builds the real game screen with a sound manager for each test, then drives popups, buttons and
// the back key and checks what was stored, shown, played or opened. Tests reach the scene through
// static helpers that look up the live singletons, so BuildGame must have run first. The audio and
// address recorders, the booster flags and the preferences are shared beyond one test, which is
// why set-up and tear-down clear them. Popups appear and close over frames, so most checks run a
// few frames after an action before looking.
class SettingsTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    AudioRecorder::Clear();
    UrlOpener::ResetRecord();
    BuildGame();
  }
  void TearDown() override {
    // The booster flags are static and the music test sets two of them; left on, they would make
    // later tests see running boosters.
    SectionSettings::ResetBoosterFlags();
    MenuSceneTest::TearDown();
    AudioRecorder::Clear();
  }

  // The sound manager first (it lives from the start scene on), then the game scene and screen.
  void BuildGame() {
    session.reset();
    sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    // The clips must be in place before the screen is built, because the background starts the day
    // music as it comes up.
    sound->music_Background_Day = AudioClip::Make("music", 60);
    sound->booster_Rain_Active = AudioClip::Make("loop_gold_rain", 4);
    sound->booster_Critical_Active = AudioClip::Make("loop_critical_boost", 4);
    GameScene::Build();
    GameScreen::Build();
    Frames(2);
    // An ASSERT leaves only the function it stands in and compiles only where that returns void,
    // so this helper has to stay void.
    ASSERT_NE(Menu::Instance(), nullptr);
  }

  static std::vector<std::string> Popups() { return BaseScene::Instance()->OpenPopupPaths(); }
  template <class T>
  static T* TopPopup() {
    // Gives null when no popup is open, when the last entry no longer points to an object, or when
    // the top popup has no T. Callers must check before use.
    auto& popups = BaseScene::Instance()->currentPopups;
    return popups.empty() || !popups.back() ? nullptr : popups.back()->GetComponent<T>();
  }
  // Goes through the menu's own button and lets two frames pass before looking. The result is null
  // if something other than the settings popup ends up on top.
  SettingsPopup* OpenSettings() {
    Menu::Instance()->OnSettingButtonClick();
    Frames(2);
    return TopPopup<SettingsPopup>();
  }
  // The cast is unchecked, so it holds only while the installed preferences are a
  // MemoryPreferences. The count keeps growing; tests take it before an action and compare
  // afterwards.
  static int Flushes() { return static_cast<MemoryPreferences&>(Preferences::Instance()).FlushCount(); }
  static void JumpToLevel(int index) { LevelManager::Instance()->GetLevelData().JumpToLevel(index); }
  static BackgroundController* Background() { return Get<BackgroundController>("background"); }
  // Asks for night on and day off together. If both pictures or neither were active, ShowsNight
  // and ShowsDay would both be false, so a half-done switch fails either check.
  static bool ShowsNight() {
    BackgroundController* background = Background();
    return background->nightObject->ActiveSelf() && !background->dayObject->ActiveSelf();
  }
  static bool ShowsDay() {
    BackgroundController* background = Background();
    return background->dayObject->ActiveSelf() && !background->nightObject->ActiveSelf();
  }
  static GameObject* Find(const char* path) { return GameObject::FindAnywhere(path); }
  template <class T>
  static T* Get(const char* path) {
    GameObject* object = Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }

  // Set by BuildGame to the newest manager. A test that resets and builds again must not keep an
  // older copy of this pointer.
  SoundManager* sound = nullptr;
};

// ---- Switches ------------------------------------------------------------------------------

TEST_F(SettingsTest, EachSwitchFlipsItsSettingStoresItAtOnceAndShowsItsFace) {
  // Each row ties a click handler to the image it repaints and the getter it changes. The setting
  // functions also have a form that takes a value; the type bool (*)() picks the one without
  // arguments. The theme is stored as a number, so its row wraps the comparison in a lambda
  // without captures, which converts to the same pointer type.
  struct Case {
    const char* name;
    void (SettingsPopup::*click)();
    Handle<Image> SettingsPopup::*face;
    bool (*stored)();
  };
  const Case cases[] = {
      {"sound", &SettingsPopup::SoundButtonClick, &SettingsPopup::soundButtonImage, &SectionSettings::SoundEnable},
      {"music", &SettingsPopup::MusicButtonClick, &SettingsPopup::musicButtonImage, &SectionSettings::MusicEnable},
      {"vibration", &SettingsPopup::VibrationButtonClick, &SettingsPopup::vibrationButtonImage,
       &SectionSettings::VibrationsEnable},
      {"night theme", &SettingsPopup::ThemeModeButtonClick, &SettingsPopup::themeModeButtonImage,
       [] { return SectionSettings::ThemeModeSetting() == 1; }},
  };
  SettingsPopup* popup = OpenSettings();
  ASSERT_NE(popup, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting value is read, not assumed, so the row holds whichever way the setting stands
    // by default.
    const bool before = c.stored();
    EXPECT_EQ((popup->*c.face)->Sprite(), before ? popup->enableSprite : popup->disableSprite);
    const int flushes = Flushes();
    (popup->*c.click)();
    EXPECT_EQ(c.stored(), !before);
    // No frame runs between the click and this check, so the flush has to happen inside the click
    // itself. More than one flush is accepted.
    EXPECT_GT(Flushes(), flushes);
    EXPECT_EQ((popup->*c.face)->Sprite(), !before ? popup->enableSprite : popup->disableSprite);
    (popup->*c.click)();
    // The second click also puts the setting back, so the next row starts from an unchanged store.
    EXPECT_EQ(c.stored(), before);
  }
}

TEST_F(SettingsTest, TheOpenedPopupShowsTheStoredSwitchesAndTheSoundManagerFollowsThem) {
  // Written before the popup opens, since the popup is expected to take its faces from the store.
  // Sound and vibration are left at their defaults, which are on.
  SectionSettings::MusicEnable(false);
  SectionSettings::ThemeModeSetting(1);
  SettingsPopup* popup = OpenSettings();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->soundButtonImage->Sprite(), popup->enableSprite);
  EXPECT_EQ(popup->musicButtonImage->Sprite(), popup->disableSprite);
  EXPECT_EQ(popup->vibrationButtonImage->Sprite(), popup->enableSprite);
  EXPECT_EQ(popup->themeModeButtonImage->Sprite(), popup->enableSprite);

  popup->SoundButtonClick();
  EXPECT_FALSE(sound->SoundEnable());
  // Counted after the switch was clicked, so any cue recorded up to then does not matter and only
  // PlaySoundButton is measured.
  const size_t cues = AudioRecorder::OneShotClips().size();
  sound->PlaySoundButton();
  EXPECT_EQ(AudioRecorder::OneShotClips().size(), cues);
  // Music was stored as off above, so this one click turns it on.
  popup->MusicButtonClick();
  EXPECT_TRUE(sound->MusicEnable());
}

TEST_F(SettingsTest, MusicOffStopsTheMusicAndBothRunningBoosterLoopsAndOnBringsThemBack) {
  ASSERT_TRUE(sound->backGroundSound.IsPlaying());  // the background started it
  // The flags mark the two boosters as running. They stay set while music is off, and both loops
  // are expected back when it comes on again.
  SectionSettings::goldRainActivate = true;
  SectionSettings::criticalBoostActivate = true;
  sound->PlayGoldRainSound();
  sound->PlayCriticalBoosterSound();
  SettingsPopup* popup = OpenSettings();
  ASSERT_NE(popup, nullptr);

  popup->MusicButtonClick();
  EXPECT_FALSE(sound->rainBoosterAudioSource.IsPlaying());
  EXPECT_FALSE(sound->criticalBoosterAudioSource.IsPlaying());
  // The loop's source is emptied as well as stopped, so switching back on has to give it its clip
  // again.
  EXPECT_EQ(sound->rainBoosterAudioSource.Clip(), nullptr);
  EXPECT_TRUE(sound->backGroundSound.IsPlaying());  // fading out
  // The booster loops stop within the click, but the background music fades; 1.1 seconds is enough
  // for the fade to end.
  RunSeconds(1.1);
  EXPECT_FALSE(sound->backGroundSound.IsPlaying());
  RunSeconds(1);

  popup->MusicButtonClick();
  EXPECT_TRUE(sound->backGroundSound.IsPlaying());
  EXPECT_TRUE(sound->rainBoosterAudioSource.IsPlaying());
  EXPECT_TRUE(sound->criticalBoosterAudioSource.IsPlaying());
  // The ghost farmer's booster was never started here, so music coming back must not start its
  // loop.
  EXPECT_FALSE(sound->ghostFarmerBoosterAudioSource.IsPlaying());
}

TEST_F(SettingsTest, MusicOnAsksTheBoosterSideThroughItsHookWhenOneAnswers) {
  int restarts = 0;
  SoundSwitchHooks::Get().restartBoosterLoops = [&restarts] { ++restarts; };
  SettingsPopup* popup = OpenSettings();
  ASSERT_NE(popup, nullptr);
  popup->MusicButtonClick();
  // The first click turns music off, which must not ask for a restart; only the click that turns
  // it on calls the hook.
  EXPECT_EQ(restarts, 0);
  popup->MusicButtonClick();
  EXPECT_EQ(restarts, 1);
}

// ---- Theme ---------------------------------------------------------------------------------

TEST_F(SettingsTest, TheThemeSwitchTwiceReturnsToTheFirstThemeAndAnnouncesBothChanges) {
  std::vector<int> changes;
  Callback<int> heard(this, [&changes](int theme) { changes.push_back(theme); });
  GameEvents::AddListener(EventName::Theme_Changed, heard);
  SettingsPopup* popup = OpenSettings();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ShowsDay());

  popup->ThemeModeButtonClick();
  EXPECT_TRUE(ShowsNight());
  EXPECT_EQ(SectionSettings::CurrentTheme(), 1);
  EXPECT_EQ(StateDump::Build()["theme"], "Night");
  // The image is fetched once and checked again after the second click, so the theme has to change
  // the sprite on the existing object.
  Image* marker = Get<Image>("0/slot0/plantButton/plantHereImage");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->Sprite(), "board/slot_marker_night");
  Image* cloud = Get<Image>("cloud");
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ(cloud->Sprite(), "board/cloud_night_2");
  popup->ThemeModeButtonClick();
  EXPECT_TRUE(ShowsDay());
  EXPECT_EQ(SectionSettings::CurrentTheme(), 0);
  // Order and number both count: night is announced once, then day once.
  EXPECT_EQ(changes, (std::vector<int>{1, 0}));
  EXPECT_EQ(marker->Sprite(), "board/slot_marker_day");
  EXPECT_EQ(cloud->Sprite(), "board/cloud_2");
  EXPECT_EQ(StateDump::Build()["settings"]["nightMode"], false);
  // The listener writes into the local vector above, so it is taken off before that vector goes
  // away.
  GameEvents::RemoveListener(EventName::Theme_Changed, heard);
}

TEST_F(SettingsTest, TheStoredThemeIsShownWhenTheScreenStartsAndABadOneLeavesTheDay) {
  struct Case {
    int stored;
    bool night;
    const char* dumped;
  };
  // Only 0 and 1 name a theme. The values 2 and -5 stand for a bad store on either side of the
  // range, and both must show the day.
  const Case cases[] = {{1, true, "Night"}, {0, false, "Day"}, {2, false, "Day"}, {-5, false, "Day"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The order matters: the old scene goes first, then empty preferences replace those of the
    // previous row, then the theme is stored, and only then is the screen built, because it reads
    // the theme as it starts.
    Reset();
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    SectionSettings::CurrentTheme(c.stored);
    BuildGame();
    EXPECT_EQ(ShowsNight(), c.night);
    EXPECT_EQ(ShowsDay(), !c.night);
    EXPECT_EQ(StateDump::Build()["theme"], c.dumped);
  }
}

TEST(ThemeClockTest, NightRunsFromSixInTheEveningToSixInTheMorning) {
  struct Case {
    int hour;
    int minute;
    int theme;
  };
  // The rows sit on both sides of each change: 5:59 is still night (1) and 6:00 is day (0), while
  // 17:59 is day and 18:00 is night.
  const Case cases[] = {{0, 0, 1}, {5, 59, 1}, {6, 0, 0}, {12, 0, 0}, {17, 59, 0}, {18, 0, 1}, {23, 59, 1}};
  for (const Case& c : cases) {
    // Hour and minute become one number for the failure text, so 17:59 reads as 1759.
    SCOPED_TRACE(c.hour * 100 + c.minute);
    EXPECT_EQ(ThemeController::ThemeAt(DateTime::FromCivil(2026, 6, 1, c.hour, c.minute, 0)), c.theme);
  }
}

TEST_F(SettingsTest, TheClockCheckSwitchesOnlyWhenTheThemeIsNotTheHours) {
  int changes = 0;
  Callback<int> heard(this, [&changes](int) { ++changes; });
  GameEvents::AddListener(EventName::Theme_Changed, heard);
  ThemeController* theme = ThemeController::Instance();
  ASSERT_NE(theme, nullptr);
  theme->Check();  // noon, day already
  EXPECT_EQ(changes, 0);
  // The manual clock stands at noon, so seven hours bring it to 19:00, an hour into the night.
  // Check is then called directly, with no frames run in between.
  static_cast<ManualClock&>(Clock::Instance()).Advance(7 * 3600.0);
  theme->Check();
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(ShowsNight());
  GameEvents::RemoveListener(EventName::Theme_Changed, heard);
}

// ---- Rating ----------------------------------------------------------------------------------

TEST(RatePromptTest, DueEveryStepAboveTheFirstLevelsWithinTheChance) {
  GameConfig defaults;
  GameConfig never = defaults;
  never.percentShowRatePopup = 0;
  // A step of zero must mean that no level is due, so it has to be handled apart from the test for
  // multiples of the step.
  GameConfig noStep = defaults;
  noStep.stepRate = 0;
  GameConfig half = defaults;
  half.percentShowRatePopup = 50;
  struct Case {
    const char* what;
    const GameConfig* config;
    int level;
    int roll;
    bool due;
  };
  // The roll must be below the percentage: at 50, a roll of 49 is due and 50 is not, and at 0 even
  // a roll of 0 fails. With the defaults a roll of 99 still passes, so only the level decides: 15,
  // 30 and 45 are due, 14 and 16 are not.
  const Case cases[] = {
      {"defaults", &defaults, 15, 99, true}, {"defaults", &defaults, 30, 0, true},
      {"defaults", &defaults, 45, 57, true}, {"defaults", &defaults, 14, 0, false},
      {"defaults", &defaults, 16, 0, false}, {"defaults", &defaults, 10, 0, false},
      {"0 percent", &never, 15, 0, false},   {"0 percent", &never, 30, 0, false},
      {"no step", &noStep, 15, 0, false},    {"half", &half, 15, 49, true},
      {"half", &half, 15, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " level " + std::to_string(c.level) + " roll " + std::to_string(c.roll));
    EXPECT_EQ(RateController::IsPromptDue(*c.config, c.level, c.roll), c.due);
  }
  // At or below the first levels the step alone is not enough.
  GameConfig early = defaults;
  // Level 15 with roll 0 is due under the defaults, so only the raised bound can refuse it here.
  // The level has to be strictly above the bound.
  early.levelAllowShowPopupRate = 15;
  EXPECT_FALSE(RateController::IsPromptDue(early, 15, 0));
}

TEST_F(SettingsTest, ThePromptOpensTheRatePopupAtLevelsFifteenThirtyAndFortyFiveOnly) {
  ASSERT_EQ(IRatePromptCheck::Instance(), RateController::Instance());
  // The range takes in each due level with the levels just before and after it.
  for (int level = 11; level <= 46; ++level) {
    SCOPED_TRACE(level);
    JumpToLevel(level);
    RateController::Instance()->CheckAndShowRatePopup();
    Frames(2);
    const bool due = level == 15 || level == 30 || level == 45;
    EXPECT_EQ(Popups(), due ? std::vector<std::string>{RatePopup::Path} : std::vector<std::string>{});
    // Answering Later closes the popup but keeps the prompt alive, which is why it can return at
    // 30 and 45 and ShowsPrompt is still true at the end.
    if (RatePopup* popup = TopPopup<RatePopup>()) popup->OnLaterButtonClick();
    // Gives the closed panel time to fade before the next level is tried.
    RunSeconds(0.3);
  }
  EXPECT_TRUE(RateController::ShowsPrompt());
}

TEST_F(SettingsTest, NoPromptWithAZeroChance) {
  GameConfigManager::Instance->GameConfig().percentShowRatePopup = 0;
  for (int level : {15, 30, 45}) {
    JumpToLevel(level);
    RateController::Instance()->CheckAndShowRatePopup();
    Frames(2);
    EXPECT_EQ(Popups(), std::vector<std::string>{});
  }
  // The shared config was edited in place above, so it is loaded again to keep the zero chance out
  // of later tests.
  GameConfigManager::Instance->Load();
}

TEST_F(SettingsTest, RatingOpensTheStorePageOnceAndEndsThePromptForGood) {
  const std::string page = GameConfigManager::Current().storeListingUrl;
  ASSERT_FALSE(page.empty());
  JumpToLevel(15);
  RateController::Instance()->CheckAndShowRatePopup();
  Frames(2);
  RatePopup* popup = TopPopup<RatePopup>();
  ASSERT_NE(popup, nullptr);
  const int flushes = Flushes();
  popup->OnRateButtonClick();
  Frames(1);
  EXPECT_EQ(UrlOpener::Opened(), std::vector<std::string>{page});
  EXPECT_FALSE(RateController::ShowsPrompt());
  EXPECT_GT(Flushes(), flushes);
  EXPECT_EQ(Popups(), std::vector<std::string>{});

  // The settings popup's rate button opens the same page.
  RunSeconds(0.3);
  // Rating has ended the prompt, yet this button must go on working. The record adds up, so the
  // page is expected twice.
  SettingsPopup* settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  settings->OnRateAppButtonClick();
  EXPECT_EQ(UrlOpener::Opened(), (std::vector<std::string>{page, page}));
}

TEST(UrlOpenerTest, OnlyAddressesWithASchemeAndNoBlanksAreOpened) {
  UrlOpener::ResetRecord();
  struct Case {
    const char* url;
    bool opens;
  };
  // The refused rows each break one rule: no scheme, a blank or line break inside, a scheme that
  // begins with a digit, or nothing after the colon. The scheme need not be a web one, as the
  // market row shows.
  const Case cases[] = {{"https://play.google.com/store/apps/details?id=a.b", true},
                        {"market://details?id=a.b", true},
                        {"", false},
                        {"play.google.com/store", false},
                        {"https://a.b/x y", false},
                        {"https://a.b/\nrm", false},
                        {"1http://a.b", false},
                        {"https:", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(UrlOpener::IsOpenable(c.url), c.opens);
    EXPECT_EQ(UrlOpener::Open(c.url), c.opens);  // recorded only: system opening is off in tests
  }
  // Only the first two rows open, so a refused address must leave no trace in the record.
  EXPECT_EQ(UrlOpener::Opened().size(), 2u);
  UrlOpener::ResetRecord();
}

// ---- Back key --------------------------------------------------------------------------------

TEST_F(SettingsTest, BackOnTheBareScreenOpensTheExitPopupOnceAndNoClosesIt) {
  BackKey::Press();
  Frames(2);
  EXPECT_EQ(Popups(), std::vector<std::string>{ExitPopup::Path});
  EXPECT_TRUE(CheckQuitGame::Instance()->isShowPopup);
  // Three presses arrive with the popup already open and must not stack a second one.
  for (int i = 0; i < 3; ++i) BackKey::Press();
  Frames(3);
  EXPECT_EQ(Popups(), std::vector<std::string>{ExitPopup::Path});

  TopPopup<ExitPopup>()->OnNoButtonClick();
  Frames(1);
  EXPECT_EQ(Popups(), std::vector<std::string>{});
  EXPECT_FALSE(CheckQuitGame::Instance()->isShowPopup);
  EXPECT_FALSE(Engine::Instance().QuitRequested());
  // Once the panel has faded the key opens it again.
  RunSeconds(0.3);
  BackKey::Press();
  Frames(2);
  EXPECT_EQ(Popups(), std::vector<std::string>{ExitPopup::Path});
}

TEST_F(SettingsTest, BackWhileAPopupIsOpenDoesNothing) {
  ASSERT_NE(OpenSettings(), nullptr);
  // Starts after the settings popup is open, so the log line checked below comes from the key
  // press. It shows that the press was handled and turned away, not lost.
  LogCapture log;
  BackKey::Press();
  Frames(2);
  EXPECT_EQ(Popups(), std::vector<std::string>{SettingsPopup::Path});
  EXPECT_FALSE(CheckQuitGame::Instance()->isShowPopup);
  EXPECT_TRUE(log.Contains("Return"));

  // Closed, the key works again at once.
  TopPopup<SettingsPopup>()->OnCloseButtonClick();
  Frames(1);
  BackKey::Press();
  Frames(2);
  EXPECT_EQ(Popups(), std::vector<std::string>{ExitPopup::Path});
}

TEST_F(SettingsTest, YesSavesTheWholeGameAndQuits) {
  GameController::Instance()->currentCoin = 0;
  GameController::Instance()->AddCoin(4321);
  // With the stored balance deleted, the 4321 read at the end can only come from the save that Yes
  // makes.
  Preferences::Instance().DeleteKey(SectionSettings::Key_Money);
  BackKey::Press();
  Frames(2);
  ExitPopup* popup = TopPopup<ExitPopup>();
  ASSERT_NE(popup, nullptr);
  const int flushes = Flushes();
  popup->OnYesButtonClick();
  // Read straight after the click, with no frame in between: the quit request and the save both
  // happen inside the handler.
  EXPECT_TRUE(Engine::Instance().QuitRequested());
  EXPECT_GT(Flushes(), flushes);
  EXPECT_EQ(SectionSettings::GetCoin(), 4321);
}
}  // namespace
