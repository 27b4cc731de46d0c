/*
 * These tests check which sounds the sound manager starts, stops and fades, using clips of known
 * length and a recorder of what was played. Make creates the manager, gives it clips and steps one
 * frame so that Start reads the saved switches; a test that wants effects off must save that
 * before calling it. Starting on an empty channel is immediate, while restarting or stopping a
 * playing one fades for about a second, or 60 frames, so frame counts are chosen on either side of
 * that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/SectionSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/automation/StateDump.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "services/SoundManager.h"

namespace {
constexpr float Frame = 1.0f / 60;

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Instance().Reset();
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    // The recorder is static, so entries from an earlier test would spoil the counts.
    AudioRecorder::Clear();
  }
  void TearDown() override {
    Engine::Instance().Reset();
    AudioRecorder::Clear();
    StateDump::Clear();
  }

  SoundManager& Make() {
    auto* sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    // Half a second, or 30 frames, is also how long the tap lock holds; the tap tests below count
    // on it.
    sound->tap_To_Tree = AudioClip::Make("tap_To_Tree", 0.5f);
    sound->music_Background_Day = AudioClip::Make("music_Background_Day", 60);
    sound->booster_Rain_Active = AudioClip::Make("booster_Rain_Active", 10);
    sound->booster_Critical_Active = AudioClip::Make("booster_Critical_Active", 10);
    sound->booster_Ghost_Farmer_Active = AudioClip::Make("booster_Ghost_Farmer_Active", 10);
    Frames(1);  // Start reads the switches
    return *sound;
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) Engine::Instance().Step(Frame);
  }
  static int Count(AudioRecord::Kind kind, const std::string& clip) {
    auto& records = AudioRecorder::Records();
    // Kind and name must both match, so starting music on a channel is never counted as a one-shot
    // cue.
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [&](const AudioRecord& r) { return r.kind == kind && r.clip == clip; }));
  }
};

TEST_F(SoundManagerTest, EffectsOffSilencesCuesButNotMusic) {
  SectionSettings::SoundEnable(false);
  SoundManager& sound = Make();
  sound.PlaySoundButton();
  sound.PlayTapToTree();
  EXPECT_TRUE(AudioRecorder::OneShotClips().empty());
  // A silenced cue does not even select a clip, so nothing is left over that could play later.
  EXPECT_EQ(sound.CurrentAudioClick(), nullptr);
  sound.PlayBackgroundSoundDay();
  EXPECT_TRUE(sound.backGroundSound.IsPlaying());
}

TEST_F(SoundManagerTest, FastTapsGiveOneCuePerClipLength) {
  SoundManager& sound = Make();
  for (int frame = 0; frame < 54; ++frame) {  // 0.9 seconds, a tap every frame
    sound.PlayTapToTree();
    Frames(1);
  }
  // The first cue comes in frame 0 and the next about 30 frames later. A third would need about
  // 60, and the loop ends at 54.
  EXPECT_EQ(Count(AudioRecord::Kind::OneShot, "tap_To_Tree"), 2);
}

TEST_F(SoundManagerTest, TapLockRunsEvenWithEffectsOff) {
  SectionSettings::SoundEnable(false);
  SoundManager& sound = Make();
  sound.PlayTapToTree();
  EXPECT_TRUE(sound.TimeLock());
  // Longer than the 30 frames of the clip, so the lock has ended even though no sound was played.
  Frames(40);
  EXPECT_FALSE(sound.TimeLock());
}

TEST_F(SoundManagerTest, NotificationCueNeverTwiceInARow) {
  SoundManager& sound = Make();
  sound.PlayNotiForTap();
  sound.PlayNotiForTap();
  EXPECT_EQ(Count(AudioRecord::Kind::OneShot, "noti_For_Tab"), 1);
  // Another cue in between lifts the block on repeating, so the notification is heard a second
  // time.
  sound.PlaySoundClickTab();
  sound.PlayNotiForTap();
  EXPECT_EQ(Count(AudioRecord::Kind::OneShot, "noti_For_Tab"), 2);
}

TEST_F(SoundManagerTest, RestartingTheMusicFadesThroughSilenceAndEndsAtFullVolume) {
  SoundManager& sound = Make();
  sound.PlayBackgroundSoundDay();  // empty channel: plays at once
  EXPECT_EQ(Count(AudioRecord::Kind::Play, "music_Background_Day"), 1);
  sound.PlayBackgroundSoundDay();
  float lowest = 1;
  int framesToRestart = 0;
  // Ends when the second Play is recorded, that is, when the fade-out is over. The cap of 200
  // frames keeps a restart that never comes from hanging the test.
  while (Count(AudioRecord::Kind::Play, "music_Background_Day") == 1 && framesToRestart < 200) {
    Frames(1);
    framesToRestart++;
    lowest = std::min(lowest, sound.backGroundSound.Volume());
  }
  // The fade-out takes one second, and two frames of slack allow for the frame in which the switch
  // happens.
  EXPECT_NEAR(framesToRestart * Frame, 1.0f, 2 * Frame);
  EXPECT_EQ(lowest, 0.0f);
  // Half of the one-second fade-in, so the volume should be near 0.5; the 40 frames after that
  // take it past the end, where it must be exactly 1.
  Frames(30);
  EXPECT_GT(sound.backGroundSound.Volume(), 0.3f);
  EXPECT_LT(sound.backGroundSound.Volume(), 0.7f);
  Frames(40);
  EXPECT_EQ(sound.backGroundSound.Volume(), 1.0f);
  EXPECT_TRUE(sound.backGroundSound.IsPlaying());
}

TEST_F(SoundManagerTest, MusicOffBlocksStartsButStopsStillFade) {
  SoundManager& sound = Make();
  sound.PlayBackgroundSoundDay();
  sound.SetMusicEnable(false);
  sound.PlayGoldRainSound();
  // With music off the start is refused before a clip is assigned. The stop below must still work,
  // since the background track is playing and has to be faded out.
  EXPECT_EQ(sound.rainBoosterAudioSource.Clip(), nullptr);
  sound.StopMusicSound();
  Frames(30);
  EXPECT_TRUE(sound.backGroundSound.IsPlaying());  // still fading out
  // 65 frames in total, just past the 60 of the fade. At its end the clip is removed too, which
  // makes the channel empty for the next start.
  Frames(35);
  EXPECT_FALSE(sound.backGroundSound.IsPlaying());
  EXPECT_EQ(sound.backGroundSound.Clip(), nullptr);
}

TEST_F(SoundManagerTest, MusicOffStopsBoosterLoopsAtOnceSoTheyRestartWithoutFade) {
  SoundManager& sound = Make();
  sound.PlayBackgroundSoundDay();
  sound.PlayGoldRainSound();
  sound.PlayCriticalBoosterSound();
  ASSERT_TRUE(sound.rainBoosterAudioSource.IsPlaying());

  sound.SetMusicEnable(false);
  sound.StopMusicSound();
  // No frame has been stepped since the switch, so the booster loops stopped at once and did not
  // fade like the background music.
  EXPECT_FALSE(sound.rainBoosterAudioSource.IsPlaying());
  EXPECT_EQ(sound.rainBoosterAudioSource.Clip(), nullptr);
  EXPECT_EQ(sound.criticalBoosterAudioSource.Clip(), nullptr);

  // Longer than a fade-out and a fade-in together, so a fade still pending on these channels would
  // have taken effect by now.
  Frames(130);
  sound.SetMusicEnable(true);
  sound.PlayBackgroundSoundDay();
  sound.PlayGoldRainSound();
  // The channel was emptied when it stopped, so this counts as a first start and plays at full
  // volume without a fade.
  EXPECT_TRUE(sound.rainBoosterAudioSource.IsPlaying());  // at once, no fade
  EXPECT_EQ(sound.rainBoosterAudioSource.Volume(), 1.0f);
}

// Starts and stops of the booster loops, each after some frames, and what plays once the fades are
// done: a loop plays exactly while its booster runs, whatever fade its channel was in.
struct LoopCall {
  int framesBefore;
  // A pointer to a member function, so each case can list its starts and stops as plain data.
  void (SoundManager::*call)();
};
struct LoopCase {
  const char* what;
  std::vector<LoopCall> calls;
  int framesAfter;
  bool rainPlays, ghostFarmerPlays;
};

TEST_F(SoundManagerTest, EachBoosterLoopPlaysExactlyWhileItsBoosterRuns) {
  // In the first case the stop's fade would end 30 frames after the start and must not silence it.
  // In the last, the first stop ends at frame 60 and the check comes at frame 62; a second stop
  // that began the fade again would last until about frame 91. The 130 frames elsewhere cover a
  // whole fade-out and fade-in.
  const LoopCase cases[] = {
      {"a start while the stop of a silent channel still fades",
       {{0, &SoundManager::StopGhostFarmerBooster}, {30, &SoundManager::PlayGhostFarmerSound}},
       130,
       false,
       true},
      {"two loops started again while their stops fade out",
       {{0, &SoundManager::PlayGoldRainSound},
        {0, &SoundManager::PlayGhostFarmerSound},
        {0, &SoundManager::StopRainBooster},
        {0, &SoundManager::StopGhostFarmerBooster},
        {20, &SoundManager::PlayGoldRainSound},
        {0, &SoundManager::PlayGhostFarmerSound}},
       130,
       true,
       true},
      {"a stop during a restart's fade",
       {{0, &SoundManager::PlayGoldRainSound},
        {0, &SoundManager::PlayGoldRainSound},
        {10, &SoundManager::StopRainBooster}},
       130,
       false,
       false},
      {"a second stop does not put off the end of the first",
       {{0, &SoundManager::PlayGoldRainSound},
        {0, &SoundManager::StopRainBooster},
        {31, &SoundManager::StopRainBooster}},
       31,
       false,
       false},
  };
  for (const LoopCase& loopCase : cases) {
    SCOPED_TRACE(loopCase.what);
    // Each case needs a manager of its own, and one left from the round before would make the new
    // one remove itself.
    Engine::Instance().Reset();
    SoundManager& sound = Make();
    for (const LoopCall& step : loopCase.calls) {
      Frames(step.framesBefore);
      (sound.*step.call)();
    }
    Frames(loopCase.framesAfter);
    EXPECT_EQ(sound.rainBoosterAudioSource.IsPlaying(), loopCase.rainPlays);
    EXPECT_EQ(sound.ghostFarmerBoosterAudioSource.IsPlaying(), loopCase.ghostFarmerPlays);
    // A loop that plays must also have finished fading in, so one stuck at a low volume fails
    // here.
    for (const AudioSource* loop : {&sound.rainBoosterAudioSource, &sound.ghostFarmerBoosterAudioSource})
      if (loop->IsPlaying()) EXPECT_EQ(loop->Volume(), 1.0f) << loop->Name();
  }
}

TEST_F(SoundManagerTest, SecondManagerRemovesItselfAndCuesAreDumped) {
  SoundManager& first = Make();
  GameObject::Create("Another")->AddComponent<SoundManager>();
  // The extra manager needs a frame to be gone. The instance must still be the first one, or
  // callers would hold a manager about to disappear.
  Frames(1);
  EXPECT_EQ(SoundManager::instance, &first);
  first.PlaySoundButton();
  first.PlayLevelUp();
  // The dump lists cues by short names in the order they were played, not by the names of their
  // clips.
  EXPECT_EQ(StateDump::Build()["cues"], nlohmann::json({"button", "levelup"}));
}
}  // namespace
