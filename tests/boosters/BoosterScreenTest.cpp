// The booster bar, panel, effects and loops on the real game screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/view/BoardView.h"
#include "boosters/PowerUpManager.h"
#include "boosters/view/BoosterSoundListener.h"
#include "boosters/view/PowerUpVideo.h"
#include "boosters/view/PowerUpViewManager.h"
#include "boosters/view/PowerupParticle.h"
#include "economy/EconomyTestWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/effects/ParticleEmitter.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/SoundManager.h"
#include "session/Bootstrap.h"
#include "ui/GameScreenTestSupport.h"
#include "ui/NotificationCenter.h"

namespace {

// Runs the boosters through the real screen, with analytics recorded and wall time moved by hand.
// Effects and animations follow frames while booster countdowns follow the wall clock, so a test
// has to choose which of the two it moves.
class BoosterScreenTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    // Installed after the base set-up, so events sent during that set-up do not reach this
    // recorder.
    IAnalyticsSink::SetInstance(&analytics);
    Frames(4);  // the activation bars' late start
  }
  void TearDown() override {
    // The recorder is a member of this fixture, so it is detached before the base class tears the
    // game down and could still send events.
    IAnalyticsSink::SetInstance(nullptr);
    GameScreenTest::TearDown();
  }
  // The cast is unchecked: it holds only while the installed clock is a ManualClock.
  static ManualClock& Wall() { return static_cast<ManualClock&>(Clock::Instance()); }
  static PowerUpManager& Boosters() { return *PowerUpManager::Instance(); }
  static AbstractPowerup& Booster(PowerUpType type) { return *Boosters().GetPowerup(type); }
  // Presses a button with its press animation and lets the action run.
  static void Press(const char* path) {
    // A failed ASSERT returns from this helper only, not from the calling test, which carries on
    // with its next line.
    Button* button = Get<Button>(path);
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->IsInteractable()) << path;
    button->Click();
    Frames(15);
  }
  // Frames of wall time too: the countdowns follow the clock.
  static void Play(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // loses no frame: 4.2 s gives 252 frames.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the frame, so that frame's countdowns already see the new time.
      Wall().Advance(1.0 / 60);
      Frames(1);
    }
  }
  // Matches whole names, so an event with a level suffix does not satisfy a check for the plain
  // one.
  bool Sent(const std::string& name) const {
    return std::find(analytics.events.begin(), analytics.events.end(), name) != analytics.events.end();
  }
  // A missing label yields a text naming its path instead of a null dereference, so the failed
  // comparison tells which label was absent.
  static std::string TextOf(const char* path) {
    Label* label = Get<Label>(path);
    return label ? label->Text() : std::string("<no label at ") + path + ">";
  }
  // An object under a hidden parent counts as not shown, and so does a path that finds nothing.
  static bool Shown(const char* path) {
    GameObject* object = Find(path);
    return object && object->ActiveInHierarchy();
  }

  // Lives as long as the fixture; the sink only points to it between SetUp and TearDown.
  RecordingAnalytics analytics;
};

// Follows one firing through its two countdowns, which start together: the effect's 5 s period and
// the 305 s recharge. The bar and the particles belong to the first, the button and the remaining
// text to the second.
TEST_F(BoosterScreenTest, FiringGoldRainCountsDownItsRechargeAndFillsItsBarForItsPeriod) {
  EXPECT_TRUE(Get<Button>("GoldRain/thisButton")->IsInteractable());
  EXPECT_FALSE(Shown("GoldRain/remainingText"));
  Press("GoldRain/thisButton");

  EXPECT_TRUE(Booster(PowerUpType::GoldRain).IsActive());
  EXPECT_FALSE(Get<Button>("GoldRain/thisButton")->IsInteractable());
  EXPECT_EQ(Get<Image>("GoldRain/thisButton/icon")->Sprite(), "icons/booster_gold_rain_recharging");
  // The recharge at level 1 is 305 s, which is 5 minutes and 5 seconds. Press moves no wall time
  // itself, so the full length still shows.
  EXPECT_EQ(TextOf("GoldRain/remainingText"), "00:05:05");
  EXPECT_TRUE(Shown("GoldRain/progress"));
  EXPECT_TRUE(BoardView::Instance()->AutoTapRunning());
  EXPECT_TRUE(Shown("goldRainParticle"));
  EXPECT_TRUE(Sent("BOOSTER_RAIN"));

  Play(1.0);
  EXPECT_EQ(TextOf("GoldRain/remainingText"), "00:05:04");
  // One of five seconds has passed, so the bar should stand near 0.2; the limits leave room for
  // frame timing.
  const float filled = Get<Image>("GoldRain/progress/progressImage")->FillAmount();
  EXPECT_GT(filled, 0.15f);
  EXPECT_LT(filled, 0.3f);

  // 1.0 + 4.2 = 5.2 s, just past the period. The effect is over, but about 300 s of recharge
  // remain and the button stays locked.
  Play(4.2);
  EXPECT_FALSE(Shown("GoldRain/progress"));
  EXPECT_FALSE(BoardView::Instance()->AutoTapRunning());
  EXPECT_FALSE(Get<ParticleEmitter>("goldRainParticle")->IsEmitting());
  EXPECT_FALSE(Get<Button>("GoldRain/thisButton")->IsInteractable());

  // Jumps over the last 299.8 s without playing them; the two frames after it let the countdown
  // notice and the screen refresh.
  Wall().Advance(300);
  Frames(2);
  EXPECT_TRUE(Get<Button>("GoldRain/thisButton")->IsInteractable());
  EXPECT_FALSE(Shown("GoldRain/remainingText"));
  EXPECT_EQ(Get<Image>("GoldRain/thisButton/icon")->Sprite(), "icons/booster_gold_rain");
}

TEST_F(BoosterScreenTest, TheReloadButtonPulsesWhileAllThreeRechargeAndAVideoMakesThemReady) {
  auto* video = Get<PowerUpVideo>("boosterBar/watchVideoButton");
  ASSERT_NE(video, nullptr);
  Press("GoldRain/thisButton");
  Press("GhostFarmer/thisButton");
  // Two recharging boosters are not enough, because the pulse waits for the third.
  EXPECT_FALSE(video->Pulsing());
  Press("CriticalBoost/thisButton");
  EXPECT_TRUE(video->Pulsing());
  Frames(10);
  // The pulse works by enlarging the button, so a few frames in its scale is above 1.
  EXPECT_GT(video->Owner().Transform().LocalScale().x, 1.0f);

  // The reward is paid in the frame after the video, never inside its callback.
  video->isVideoCompleted = true;
  EXPECT_TRUE(Booster(PowerUpType::GoldRain).IsRecharging());
  Frames(1);
  for (const char* path : {"GoldRain/thisButton", "GhostFarmer/thisButton", "CriticalBoost/thisButton"})
    EXPECT_TRUE(Get<Button>(path)->IsInteractable()) << path;
  EXPECT_TRUE(Sent("WATCH_VIDEO_RELOAD_BOOSTER"));
  EXPECT_FALSE(video->Pulsing());
  // Stopping must also restore the scale, or the button would stay at whatever size the pulse had
  // reached.
  EXPECT_FLOAT_EQ(video->Owner().Transform().LocalScale().x, 1.0f);
  // Boosters still active keep running to the end of their period.
  EXPECT_TRUE(Booster(PowerUpType::GhostFarmer).IsActive());
  // The reload ends recharges only: ghost farmer's 10 s period was not played out, so its bar
  // stays although its button can be pressed again.
  EXPECT_TRUE(Shown("GhostFarmer/progress"));
}

TEST_F(BoosterScreenTest, TheFirstBoosterReadyAgainStopsThePulse) {
  auto* video = Get<PowerUpVideo>("boosterBar/watchVideoButton");
  Press("GoldRain/thisButton");
  Press("GhostFarmer/thisButton");
  Press("CriticalBoost/thisButton");
  ASSERT_TRUE(video->Pulsing());
  // Ghost farmer and critical boost recharge in 250 s and are ready at 251, while gold rain still
  // has 305 - 251 = 54 s to go. One ready booster is enough to end the pulse.
  Wall().Advance(251);
  Frames(2);
  EXPECT_FALSE(video->Pulsing());
  EXPECT_FLOAT_EQ(video->Owner().Transform().LocalScale().x, 1.0f);
}

TEST_F(BoosterScreenTest, GhostFarmerTriplesWhatATapCredits) {
  Press("GhostFarmer/thisButton");
  // The effect is a factor held in a static of Formula, so it must return to 1 when the period
  // ends.
  EXPECT_DOUBLE_EQ(Formula::BoosterProduction, 3.0);
  EXPECT_TRUE(Shown("ghostFarmerParticle"));
  // Half a second past the 10 s period of level 1.
  Play(10.5);
  EXPECT_DOUBLE_EQ(Formula::BoosterProduction, 1.0);
  EXPECT_FALSE(Get<ParticleEmitter>("ghostFarmerParticle")->IsEmitting());
}

TEST_F(BoosterScreenTest, APanelRowUpgradesItsBoosterAndItsButtonFollowsTheBalance) {
  // One coin short of the first price of 500, so the row opens with its button disabled.
  SetCoins(499);
  tab->OnClick(TabState::PowerUp);
  Frames(40);
  ASSERT_TRUE(Shown("BoosterRow0"));
  Button* upgrade = Get<Button>("BoosterRow0/upgradeButton");
  ASSERT_NE(upgrade, nullptr);
  EXPECT_FALSE(upgrade->IsInteractable());
  EXPECT_EQ(Get<Image>("BoosterRow0/upgradeButton")->Sprite(), "ui/button_disabled");
  EXPECT_EQ(TextOf("BoosterRow0/nameText"), "Gold Rain");
  EXPECT_EQ(TextOf("BoosterRow0/upgradeButton/costText"), "<sprite=0> 500");
  // The row stays open here: its button has to react to the balance change itself, not to the
  // panel being opened again.
  GameController::Instance()->AddCoin(1);  // the price is reached
  EXPECT_TRUE(upgrade->IsInteractable());

  Press("BoosterRow0/upgradeButton");
  EXPECT_EQ(Booster(PowerUpType::GoldRain).CurrentLevel(), 2);
  // The purchase takes exactly the 500 coins. With nothing left and the next price at 2378, the
  // button is disabled again below.
  EXPECT_DOUBLE_EQ(GameController::Instance()->GetCoin(), 0);
  EXPECT_EQ(TextOf("BoosterRow0/levelText"), "Lv.<color=#31BE63>2</color>");
  EXPECT_EQ(TextOf("BoosterRow0/upgradeButton/costText"), "<sprite=0> 2378");
  EXPECT_EQ(TextOf("BoosterRow0/descriptionText"),
            "<color=#31BE63>10</color> tap/secs in <color=#31BE63>6</color> secs");
  EXPECT_FALSE(upgrade->IsInteractable());
  // One upgrade sends two events, one for the booster and one that also carries the level reached.
  EXPECT_TRUE(Sent("UPDATE_BOOSTER_BOOSTER_RAIN"));
  EXPECT_TRUE(Sent("UPDATE_BOOSTER_BOOSTER_RAIN_2"));

  // At the top level: no price and no upgrade.
  Booster(PowerUpType::CriticalBoost).upgrader->CurrentLevel(3000);
  // With this balance a lack of coins cannot be what disables the button, so the check isolates
  // the top level.
  SetCoins(1e300);
  EXPECT_EQ(TextOf("BoosterRow2/upgradeButton/costText"), "<sprite=0> 0");
  EXPECT_FALSE(Get<Button>("BoosterRow2/upgradeButton")->IsInteractable());
}

TEST_F(BoosterScreenTest, TheBadgeIsOnOnlyWhenNoBoosterRecharges) {
  // Every booster is ready at the start.
  EXPECT_TRUE(NotificationCenter::Instance()->isShowBoosterNotification);
  Press("GoldRain/thisButton");
  Press("GhostFarmer/thisButton");
  // At 251 s ghost farmer's 250 s are over but gold rain has 54 s left, and a single recharging
  // booster keeps the badge off. The later 60 s bring the total to 311, past gold rain's 305.
  Wall().Advance(251);
  Frames(2);  // ghost farmer is ready again while gold rain recharges
  EXPECT_FALSE(NotificationCenter::Instance()->isShowBoosterNotification);
  Wall().Advance(60);
  Frames(2);
  EXPECT_TRUE(NotificationCenter::Instance()->isShowBoosterNotification);
}

TEST_F(BoosterScreenTest, OnlyGoldRainCanBeFiredDuringItsTutorial) {
  auto* views = PowerUpViewManager::Instance();
  ASSERT_NE(views, nullptr);
  // The restriction also covers the video button, although no booster has been fired and all of
  // them are ready.
  views->DisableItemByTutorial();
  EXPECT_TRUE(Get<Button>("GoldRain/thisButton")->IsInteractable());
  EXPECT_FALSE(Get<Button>("GhostFarmer/thisButton")->IsInteractable());
  EXPECT_FALSE(Get<Button>("boosterBar/watchVideoButton")->IsInteractable());
  views->EnableItemByTutorial();
  EXPECT_TRUE(Get<Button>("CriticalBoost/thisButton")->IsInteractable());
}

// ---- Sound loops ----------------------------------------------------------------------------

class BoosterLoopTest : public BoosterScreenTest {
 protected:
  // Adds a sound manager with its loop clips to the finished screen, so activations have sources
  // to play on.
  void SetUp() override {
    BoosterScreenTest::SetUp();
    sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    sound->booster_Rain_Active = AudioClip::Make("booster_Rain_Active", 10);
    sound->booster_Critical_Active = AudioClip::Make("booster_Critical_Active", 10);
    sound->booster_Ghost_Farmer_Active = AudioClip::Make("booster_Ghost_Farmer_Active", 10);
    Frames(1);
    // Drops what the set-up recorded, so the counts below begin with the test's own presses.
    AudioRecorder::Clear();
  }
  void TearDown() override {
    // Cleared after the base class is done, so sounds recorded during its teardown do not reach
    // the next test either.
    BoosterScreenTest::TearDown();
    AudioRecorder::Clear();
  }
  // Counts the records of one kind from one source, which shows a restart that IsPlaying alone
  // cannot tell from a loop that never stopped.
  static int Count(AudioRecord::Kind kind, const std::string& source) {
    auto& records = AudioRecorder::Records();
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [&](const AudioRecord& r) { return r.kind == kind && r.source == source; }));
  }
  // Points to a component of a scene object made in SetUp; the fixture does not delete it.
  SoundManager* sound = nullptr;
};

TEST_F(BoosterLoopTest, AnActivationRestartsTheLoopOfEveryActiveBooster) {
  Press("GoldRain/thisButton");
  EXPECT_TRUE(sound->rainBoosterAudioSource.IsPlaying());
  // The first activation plays the loop once, which is the baseline for the restart counted below.
  EXPECT_EQ(Count(AudioRecord::Kind::Play, "rainBoosterAudioSource"), 1);
  Press("CriticalBoost/thisButton");
  EXPECT_TRUE(sound->criticalBoosterAudioSource.IsPlaying());
  // Gold rain's loop restarts through the fade: it is played again at the fade's silent middle.
  Frames(61);
  EXPECT_EQ(Count(AudioRecord::Kind::Play, "rainBoosterAudioSource"), 2);
}

TEST_F(BoosterLoopTest, AnEndStopsOnlyTheLoopsOfBoostersNoLongerActive) {
  Press("GoldRain/thisButton");
  Press("GhostFarmer/thisButton");
  // Gold rain's 5 s are used up here, while ghost farmer has 5 of its 10 s left.
  Play(5.0);  // gold rain ends, ghost farmer runs on
  // Gives the ending loop frames to fade out before it is checked.
  Frames(61);
  EXPECT_FALSE(sound->rainBoosterAudioSource.IsPlaying());
  EXPECT_TRUE(sound->ghostFarmerBoosterAudioSource.IsPlaying());
}

TEST_F(BoosterLoopTest, BoostersFiredAgainRightAfterTimeAwayAllHaveTheirLoops) {
  const char* buttons[] = {"GoldRain/thisButton", "GhostFarmer/thisButton", "CriticalBoost/thisButton"};
  for (const char* button : buttons) Press(button);
  Play(1);
  // Away past every period and recharge: all three end in one frame, their loops fade out.
  Wall().Advance(600);
  // Only two frames pass between the endings and the new presses, so the fade-outs are still under
  // way when the boosters fire again. A fade left over from the old run must not silence the new
  // loop.
  Frames(2);
  for (const char* button : buttons) Press(button);
  // Long enough for leftover fades to finish, yet only half of gold rain's 5 s period, so all
  // three must be heard.
  Play(2.5);
  EXPECT_TRUE(sound->rainBoosterAudioSource.IsPlaying());
  EXPECT_TRUE(sound->ghostFarmerBoosterAudioSource.IsPlaying());
  EXPECT_TRUE(sound->criticalBoosterAudioSource.IsPlaying());
  // Each loop fades out when its booster ends (ten seconds at level 1 for the longest).
  Play(10);
  // 2.5 + 10 = 12.5 s after firing, which leaves 2.5 s of fading even for the 10 s boosters.
  EXPECT_FALSE(sound->rainBoosterAudioSource.IsPlaying());
  EXPECT_FALSE(sound->ghostFarmerBoosterAudioSource.IsPlaying());
  EXPECT_FALSE(sound->criticalBoosterAudioSource.IsPlaying());
}

TEST_F(BoosterLoopTest, WithMusicOffNoLoopStartsAndSwitchingItOnBringsBackTheActiveOnes) {
  sound->SetMusicEnable(false);
  Press("GhostFarmer/thisButton");
  EXPECT_FALSE(sound->ghostFarmerBoosterAudioSource.IsPlaying());
  sound->SetMusicEnable(true);
  // The loops are chosen by which boosters are active at this moment: ghost farmer gets its loop
  // although it was fired in silence, and gold rain, never fired, gets none.
  BoosterSoundListener::RestartLoops();
  EXPECT_TRUE(sound->ghostFarmerBoosterAudioSource.IsPlaying());
  EXPECT_FALSE(sound->rainBoosterAudioSource.IsPlaying());
}

// ---- A restart during a booster --------------------------------------------------------------

class BoosterRestartTest : public BoosterScreenTest {
 protected:
  // The game closes (everything saved) and starts again on the same store.
  void RestartGame(double awaySeconds) {
    // The order matters: save while the old session still exists, then reset, then move the clock
    // so the time counts as time away, and only then build the scene and its screen.
    Bootstrap::Instance()->SaveGame();
    Reset();
    Wall().Advance(awaySeconds);
    GameScene::Build();
    GameScreen::Build();
    // Frames for the activation bars, which start late and bring the effects back.
    Frames(6);
  }
};

TEST_F(BoosterRestartTest, ABoosterStillActiveComesBackWithItsEffectAndBar) {
  Press("GhostFarmer/thisButton");
  Press("GoldRain/thisButton");
  // After 3 s away gold rain has 2 of its 5 s left and ghost farmer 7 of 10, so both must resume.
  RestartGame(3);
  EXPECT_TRUE(SectionSettings::ghostFarmerActivate);
  EXPECT_DOUBLE_EQ(Formula::BoosterProduction, 3.0);
  EXPECT_TRUE(Shown("GhostFarmer/progress"));
  EXPECT_TRUE(BoardView::Instance()->AutoTapRunning());
  EXPECT_FALSE(Get<Button>("GhostFarmer/thisButton")->IsInteractable());
  // It ends as usual when its period has run out.
  Play(7.5);
  // 3 s away plus 7.5 s played is 10.5 s, past ghost farmer's 10 s period.
  EXPECT_FALSE(SectionSettings::ghostFarmerActivate);
  EXPECT_FALSE(Shown("GhostFarmer/progress"));
}

TEST_F(BoosterRestartTest, ABoosterThatEndedWhileClosedComesBackRecharging) {
  Press("GhostFarmer/thisButton");
  // 30 s is past the 10 s period but well short of the 250 s recharge.
  RestartGame(30);
  EXPECT_FALSE(SectionSettings::ghostFarmerActivate);
  EXPECT_DOUBLE_EQ(Formula::BoosterProduction, 1.0);
  EXPECT_FALSE(Shown("GhostFarmer/progress"));
  EXPECT_FALSE(Get<Button>("GhostFarmer/thisButton")->IsInteractable());
  // 250 - 30 = 220 s, or 3 minutes and 40 seconds: time spent closed counts towards the recharge.
  EXPECT_EQ(TextOf("GhostFarmer/remainingText"), "00:03:40");
}

}  // namespace
