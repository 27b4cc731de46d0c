// The wheel's model: slice angles and the resting angle, the weighted draw, the first-spin card,
// the state table with its stored keys across restarts, and every prize granted once.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>

#include "boosters/BoosterTestWorld.h"
#include "platform/automation/StateDump.h"
#include "spin/SpinManager.h"

namespace {
using State = SpinManager::SpinState;

// The {0} is where the prize amount goes, as in "14.06k won" in the gold test below.
SpinItem Slot(SpinType type, int weight) {
  SpinItem item;
  item.type = type;
  item.weight = weight;
  item.rewardDescription = "{0} won";
  return item;
}

// Six slots where only `winner` has weight, so every draw after the first lands on it.
SpinData OnlyWins(SpinType kind, int winner = 2) {
  SpinData data;
  data.timeToSpin = 600;
  // The winner's slot takes the wanted kind in place of its usual one. With winner 0 the card
  // stays in slot 2 at weight 0, which the first-spin tests rely on.
  const std::array<SpinType, 6> kinds{SpinType::Gold,          SpinType::AddenSpin,       SpinType::CollectCard,
                                      SpinType::ActiveAntiBug, SpinType::ActiveBeLikeBee, SpinType::ActiveMiracleRain};
  for (int i = 0; i < 6; ++i) data.spinItem.push_back(Slot(i == winner ? kind : kinds[i], i == winner ? 1 : 0));
  return data;
}
}  // namespace

// Holds one wheel at a time on the session of the booster world, with helpers that run it frame by
// frame. A test calls MakeWheel before any helper that turns the wheel, since those use the
// pointer unchecked.
class SpinManagerTest : public BoosterTestWorld {
 protected:
  void TearDown() override {
    // The wheel was built on the session, so it goes before the base class takes its world down.
    wheel.reset();
    BoosterTestWorld::TearDown();
  }
  SpinManager& MakeWheel(SpinData data) {
    // Without this reset the new wheel would be constructed while the old one still lived, because
    // the assignment destroys the old one last.
    wheel.reset();
    wheel = std::make_unique<SpinManager>(std::move(data), *session);
    return *wheel;
  }
  // A missing key means the first spin is still to come; a stored 0 means it was used, so draws go
  // by weight.
  void SkipFirstSpin() { prefs->SetInt(SpinManager::FirstSpinKey, 0); }
  // Frames of 1/60 s until the wheel rests.
  void Turn() {
    // The limit of 3600 frames is 60 s of wheel time, so a wheel that never rests fails the test
    // instead of hanging it.
    for (int frame = 0; frame < 60 * 60 && wheel->Spinning(); ++frame) wheel->Update(1.0f / 60);
    ASSERT_FALSE(wheel->Spinning());
  }
  void VideoSpin() {
    // Turn ends at once on a resting wheel, so one frame runs first to let the reward start the
    // spin.
    wheel->OnVideoRewarded();
    wheel->Update(1.0f / 60);
    Turn();
  }
  // The session restarts on the same store and the wheel is made again from it.
  void RestartWheel(SpinData data) {
    wheel.reset();
    RestartWithBoosters();
    MakeWheel(std::move(data));
  }

  std::unique_ptr<SpinManager> wheel;
};

TEST(SpinAngles, SliceIsAnIntegerAndCirclesAreAdded) {
  struct Case {
    int index, slots, circles, expected;
  };
  // The slice is 360 / slots in whole degrees: 7 slots give 51, so index 6 rests at 6 * 51 = 306.
  // Index 2 of 6 with three circles gives 2 * 60 + 3 * 360 = 1200.
  for (const Case& c :
       {Case{2, 6, 3, 1200}, Case{0, 6, 3, 1080}, Case{1, 7, 3, 51 + 1080}, Case{6, 7, 0, 306}, Case{3, 8, 1, 495}})
    EXPECT_EQ(SpinManager::TargetAngle(c.index, c.slots, c.circles), c.expected) << c.index << " of " << c.slots;
}

TEST(SpinDraw, WalksTheWeightSortedCopy) {
  // Wheel order heavy first: the sorted copy is a(1), b(1), c(2); W = 4.
  const std::vector<SpinItem> slots{Slot(SpinType::Gold, 2), Slot(SpinType::CollectCard, 1),
                                    Slot(SpinType::AddenSpin, 1)};
  struct Case {
    float random;
    int expected;
  };
  // The random number is scaled by W: 0.24 gives 0.96, inside the first weight, while 0.25 gives
  // exactly 1 and moves on to the next slot. 1.0 reaches the full total and must still give the
  // last sorted slot. The result is the index on the wheel, not in the sorted copy.
  for (const Case& c : {Case{0.0f, 1}, Case{0.24f, 1}, Case{0.25f, 2}, Case{0.49f, 2}, Case{0.5f, 0}, Case{1.0f, 0}})
    EXPECT_EQ(SpinManager::DrawSlot(slots, c.random), c.expected) << c.random;
  // An empty wheel has nothing to draw, so callers must expect -1 before using the result as an
  // index.
  EXPECT_EQ(SpinManager::DrawSlot({}, 0.5f), -1);
}

TEST(SpinDraw, WeightsOneOneTwoWinAQuarterAQuarterAndAHalf) {
  const std::vector<SpinItem> slots{Slot(SpinType::Gold, 1), Slot(SpinType::CollectCard, 2),
                                    Slot(SpinType::AddenSpin, 1)};
  // The fixed seed repeats the same number sequence on each run. With 40000 draws the standard
  // deviation of a share is at most 0.0025, so the margin of 0.015 is about six of them.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::array<int, 3> wins{};
  const int draws = 40000;
  for (int i = 0; i < draws; ++i) ++wins[SpinManager::DrawSlot(slots, unit(random))];
  EXPECT_NEAR(wins[0] / double(draws), 0.25, 0.015);
  EXPECT_NEAR(wins[1] / double(draws), 0.50, 0.015);
  EXPECT_NEAR(wins[2] / double(draws), 0.25, 0.015);
}

TEST_F(SpinManagerTest, TheTurnRestsOnTheDrawnSlotFromAnyStart) {
  SkipFirstSpin();
  // The extra spin keeps the wheel ready, so it spins again from where it rested.
  MakeWheel(OnlyWins(SpinType::AddenSpin));
  for (int spin = 0; spin < 3; ++spin) {
    const float start = wheel->DisplayAngle();
    ASSERT_TRUE(wheel->Spin());
    wheel->Update(1.0f / 60);
    EXPECT_FLOAT_EQ(wheel->Angle(), start);  // the curve starts at 0
    Turn();
    // The first spin starts at 0 and the later ones at 120, yet all end at 1200: the target is
    // absolute and is not added to the start. Shown within one circle, 1200 - 3 * 360 is 120.
    EXPECT_FLOAT_EQ(wheel->Angle(), 1200.0f);
    EXPECT_FLOAT_EQ(wheel->DisplayAngle(), 120.0f);
    EXPECT_EQ(wheel->State(), State::ReadyToSpin);
  }
  EXPECT_FALSE(wheel->TakeRewardToShow());  // the extra spin opens no popup
}

TEST_F(SpinManagerTest, TheTurnFollowsTheCurveOverItsTime) {
  SkipFirstSpin();
  SpinData data = OnlyWins(SpinType::Gold);
  data.spinTime = 2;
  data.animationCurve = SpinCurve({{0, 0}, {0.5f, 0.8f}, {1, 1}});
  MakeWheel(std::move(data));
  ASSERT_TRUE(wheel->Spin());
  // These are 61 updates: the first one sits at time 0 and the other 60 add one second.
  for (int frame = 0; frame <= 60; ++frame) wheel->Update(1.0f / 60);  // t = 1 s of 2
  // Half of the time is the middle key of the curve, 0.8, so the angle is near 960. The margin of
  // one degree absorbs the summed frame times.
  EXPECT_NEAR(wheel->Angle(), 0.8f * 1200, 1.0f);
  EXPECT_TRUE(wheel->Spinning());
  Turn();
  EXPECT_FLOAT_EQ(wheel->Angle(), 1200.0f);
}

TEST_F(SpinManagerTest, TheFirstSpinIsTheCardEvenByVideo) {
  for (bool byVideo : {false, true}) {
    // Removing the key makes the next wheel believe that no spin was ever made.
    prefs->DeleteKey(SpinManager::FirstSpinKey);
    MakeWheel(OnlyWins(SpinType::Gold, 0));  // slot 2 is the card, and it has no weight
    EXPECT_TRUE(wheel->FirstSpin());
    if (byVideo) VideoSpin();
    else {
      ASSERT_TRUE(wheel->Spin());
      Turn();
    }
    ASSERT_NE(wheel->CurrentSpinItem(), nullptr);
    EXPECT_EQ(wheel->CurrentSpinItem()->type, SpinType::CollectCard) << byVideo;
    EXPECT_FLOAT_EQ(wheel->DisplayAngle(), 120.0f);
    // The default of 1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs->GetInt(SpinManager::FirstSpinKey, 1), 0);
    EXPECT_FALSE(wheel->FirstSpin());
    // The prize is claimed and the countdown removed, so the video pass starts with nothing owed
    // and no timer running.
    wheel->ReceiveSpinValue();
    prefs->DeleteKey(SpinManager::Key + std::string("timer"));
  }
}

TEST_F(SpinManagerTest, TheStateTableHoldsAcrossRestarts) {
  SkipFirstSpin();
  MakeWheel(OnlyWins(SpinType::Gold));
  EXPECT_EQ(wheel->State(), State::ReadyToSpin);

  ASSERT_TRUE(wheel->Spin());
  Turn();
  wheel->ReceiveSpinValue();
  EXPECT_EQ(wheel->State(), State::RemainingWithVideo);
  // A refused spin must leave the state alone, which the restart below confirms.
  EXPECT_FALSE(wheel->Spin());  // the countdown runs
  EXPECT_EQ(wheel->CountdownText(), "00:10:00");
  RestartWheel(OnlyWins(SpinType::Gold));
  EXPECT_EQ(wheel->State(), State::RemainingWithVideo);

  VideoSpin();
  wheel->ReceiveSpinValue();
  EXPECT_EQ(wheel->State(), State::RemainingNoVideo);
  // The one video of this countdown is used up, and the default of 1 proves that the 0 was really
  // stored.
  EXPECT_EQ(prefs->GetInt(SpinManager::VideoCountKey, 1), 0);
  RestartWheel(OnlyWins(SpinType::Gold));
  EXPECT_EQ(wheel->State(), State::RemainingNoVideo);

  // One second past the 600 of the countdown.
  Pass(601);
  EXPECT_EQ(wheel->State(), State::ReadyToSpin);
  RestartWheel(OnlyWins(SpinType::Gold));
  EXPECT_EQ(wheel->State(), State::ReadyToSpin);
  EXPECT_TRUE(wheel->Spin());
}

TEST_F(SpinManagerTest, AnExtraSpinFromAVideoCancelsTheCountdown) {
  SkipFirstSpin();
  MakeWheel(OnlyWins(SpinType::Gold));
  ASSERT_TRUE(wheel->Spin());
  Turn();
  wheel->ReceiveSpinValue();
  ASSERT_EQ(wheel->State(), State::RemainingWithVideo);

  // The gold wheel was needed to start a countdown, which an extra spin would not leave behind.
  // The restart swaps in a wheel that wins the extra spin.
  RestartWheel(OnlyWins(SpinType::AddenSpin));
  VideoSpin();
  EXPECT_EQ(wheel->State(), State::ReadyToSpin);
  EXPECT_EQ(wheel->TimeLeftSeconds(), 0);
  // With a default of 0, the 1 must be in the store: a video is on offer for the next countdown.
  EXPECT_EQ(prefs->GetInt(SpinManager::VideoCountKey, 0), 1);
  EXPECT_TRUE(wheel->Spin());
}

TEST_F(SpinManagerTest, EveryPrizeIsGrantedOncePerClaim) {
  // The booster is empty for prizes that only change a balance.
  struct Case {
    SpinType kind;
    std::optional<PowerUpType> booster;
  };
  for (const Case& c : {Case{SpinType::Gold, {}}, Case{SpinType::CollectCard, {}},
                        Case{SpinType::ActiveMiracleRain, PowerUpType::GoldRain},
                        Case{SpinType::ActiveBeLikeBee, PowerUpType::GhostFarmer},
                        Case{SpinType::ActiveAntiBug, PowerUpType::CriticalBoost}}) {
    SCOPED_TRACE(std::string(SpinTypeName(c.kind)));
    // The case before left a countdown in the store, and with it Spin would be refused.
    prefs->DeleteKey(SpinManager::Key + std::string("timer"));
    SkipFirstSpin();
    MakeWheel(OnlyWins(c.kind));
    // The world is shared by the whole loop, so gains are measured from the balances before each
    // spin.
    const double coins = controller->GetCoin(), relics = controller->GetRelics();
    ASSERT_TRUE(wheel->Spin());
    Turn();
    // The popup's reward is taken before the claim, so the amount promised can be compared with
    // the amount granted.
    const auto shown = wheel->TakeRewardToShow();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rewardType, c.kind);

    const auto granted = wheel->ReceiveSpinValue();
    ASSERT_TRUE(granted);
    EXPECT_EQ(granted->amount, shown->amount);
    EXPECT_FALSE(wheel->ReceiveSpinValue());  // a second claim grants nothing

    EXPECT_EQ(controller->GetCoin() - coins, c.kind == SpinType::Gold ? 250.0 : 0.0);  // half of 500 at level 1
    EXPECT_EQ(controller->GetRelics() - relics, c.kind == SpinType::CollectCard ? 3.0 : 0.0);
    if (c.booster) {
      EXPECT_TRUE(Booster(*c.booster).IsActive());
      EXPECT_FALSE(Booster(*c.booster).IsRecharging());
      EXPECT_EQ(shown->amount, Booster(*c.booster).ActivedTime());
      // Stops the booster's timer and switches the booster off, so it does not run on into the
      // next case.
      Booster(*c.booster).activedTimer->Invalidate();
      Booster(*c.booster).DeActivate();
    }
  }
}

TEST_F(SpinManagerTest, GoldGrowsWithTheLevel) {
  SkipFirstSpin();
  session->Level().CurrentLevel().Index(10);
  MakeWheel(OnlyWins(SpinType::Gold));
  ASSERT_TRUE(wheel->Spin());
  Turn();
  const auto shown = wheel->TakeRewardToShow();
  ASSERT_TRUE(shown);
  // 10 to the power 1.75 is about 56.23, and half of 500 times that rounds to 14059, shown as
  // 14.06k.
  EXPECT_EQ(shown->amount, std::round(0.5 * std::pow(10, 1.75) * 500));
  EXPECT_EQ(shown->rewardDescription, "14.06k won");
}

TEST_F(SpinManagerTest, APrizeNeverClaimedIsGrantedOnceAtTheNextStart) {
  SkipFirstSpin();
  MakeWheel(OnlyWins(SpinType::Gold));
  const double coins = controller->GetCoin();
  ASSERT_TRUE(wheel->Spin());
  wheel->Update(1.0f / 60);  // the game ends in the middle of the turn

  RestartWheel(OnlyWins(SpinType::Gold));
  // Making the wheel pays nothing by itself; the owed prize waits in the store until
  // GrantUnclaimedPrize is called.
  EXPECT_EQ(controller->GetCoin(), coins);  // made, not yet granted
  EXPECT_TRUE(wheel->GrantUnclaimedPrize());
  EXPECT_EQ(controller->GetCoin(), coins + 250);
  EXPECT_EQ(wheel->State(), State::RemainingWithVideo);  // the spin was used
  EXPECT_FALSE(wheel->ReceiveSpinValue());

  RestartWheel(OnlyWins(SpinType::Gold));
  // The grant removed the debt from the store, so another restart cannot pay it again.
  EXPECT_FALSE(wheel->GrantUnclaimedPrize());
  EXPECT_EQ(controller->GetCoin(), coins + 250);
}

TEST_F(SpinManagerTest, ANewDrawGrantsAPrizeStillOwedFirst) {
  SkipFirstSpin();
  MakeWheel(OnlyWins(SpinType::Gold));
  const double coins = controller->GetCoin();
  ASSERT_TRUE(wheel->Spin());
  Turn();  // the popup never comes
  // The new draw pays the first 250 before it owes a second prize, so the first is not overwritten
  // and lost.
  VideoSpin();
  EXPECT_EQ(controller->GetCoin(), coins + 250);
  ASSERT_TRUE(wheel->ReceiveSpinValue());
  EXPECT_EQ(controller->GetCoin(), coins + 500);
  EXPECT_FALSE(wheel->ReceiveSpinValue());
}

TEST_F(SpinManagerTest, AnUnreadableStoredPrizeCostsOnlyItself) {
  // In turn: no JSON at all, a refused kind, a negative amount, and an array where an object is
  // needed.
  for (const char* stored : {"garbage", "{\"kind\":9,\"amount\":5}", "{\"kind\":0,\"amount\":-3}", "[]"}) {
    prefs->SetString(UnclaimedSpinPrize::Key, stored);
    MakeWheel(OnlyWins(SpinType::Gold));
    const double coins = controller->GetCoin();
    EXPECT_FALSE(wheel->GrantUnclaimedPrize()) << stored;
    // The bad record is dropped, so it is not read again at each start.
    EXPECT_FALSE(prefs->HasKey(UnclaimedSpinPrize::Key)) << stored;
    EXPECT_EQ(controller->GetCoin(), coins);
    EXPECT_EQ(wheel->State(), State::ReadyToSpin);
  }
}

TEST_F(SpinManagerTest, TheDumpShowsTheWheel) {
  // The first spin is not skipped here, so the card in slot 2 wins although only the gold in slot
  // 0 has weight.
  MakeWheel(OnlyWins(SpinType::Gold, 0));
  nlohmann::json spin = StateDump::Build()["spin"];
  EXPECT_EQ(spin["state"], "ReadyToSpin");
  EXPECT_EQ(spin["firstSpin"], true);
  EXPECT_TRUE(spin["lastReward"].is_null());
  ASSERT_TRUE(wheel->Spin());
  Turn();
  // The dump is a snapshot and has to be built again after the turn. Its angle is the one within a
  // circle, 120 and not 1200.
  spin = StateDump::Build()["spin"];
  EXPECT_EQ(spin["state"], "RemainingWithVideo");
  EXPECT_EQ(spin["spinning"], false);
  EXPECT_EQ(spin["angle"], 120.0);
  EXPECT_EQ(spin["timeLeft"], 600.0);
  EXPECT_EQ(spin["firstSpin"], false);
  EXPECT_EQ(spin["lastReward"], "CollectCard");
}
