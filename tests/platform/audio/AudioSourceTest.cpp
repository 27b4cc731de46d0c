/*
 * Checks AudioSource mostly through AudioRecorder, which logs what sources play and stop, and
 * through Time, which the tests advance by hand. That way volumes and playing times can be tested
 * without listening to a device. The last two tests open the mixer and cope with a machine where
 * that fails.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/time/Time.h"

namespace {
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both the clock and the records outlive a test, so each test starts them afresh; the record
    // counts below depend on it.
    Time::Reset();
    AudioRecorder::Clear();
  }
  void TearDown() override { AudioRecorder::Clear(); }
};

TEST_F(AudioSourceTest, OneShotsOverlapAtTheSourceVolumeTimesTheirScale) {
  AudioSource effects("effects");
  effects.SetVolume(0.5f);
  auto tap = AudioClip::Make("tap_To_Tree", 0.2f);
  effects.PlayOneShot(tap, 0.5f);
  effects.PlayOneShot(tap, 4.0f);
  ASSERT_EQ(AudioRecorder::Records().size(), 2u);
  // Source volume times scale: 0.5 * 0.5 = 0.25. The second shot would be 0.5 * 4 = 2 and is
  // capped at 1.
  EXPECT_FLOAT_EQ(AudioRecorder::Records()[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(AudioRecorder::Records()[1].volume, 1.0f);  // never louder than full
  EXPECT_EQ(AudioRecorder::OneShotClips(), (std::vector<std::string>{"tap_To_Tree", "tap_To_Tree"}));
  EXPECT_FALSE(effects.IsPlaying());  // one-shots are not the source's own clip
}

TEST_F(AudioSourceTest, ClipPlaysForItsLengthUnlessLooping) {
  AudioSource music("music");
  music.SetClip(AudioClip::Make("music_Background_Day", 1.0f));
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  // The clip is 1 second long, so a frame of 1.5 seconds takes the clock past its end. With
  // looping on, even 5 seconds do not end it.
  Time::BeginFrame(1.5f);
  EXPECT_FALSE(music.IsPlaying());
  music.SetLoop(true);
  music.Play();
  Time::BeginFrame(5.0f);
  EXPECT_TRUE(music.IsPlaying());
  music.SetClip(AudioClip::Make("other", 1.0f));  // a new clip stops the old one
  EXPECT_FALSE(music.IsPlaying());
  auto& records = AudioRecorder::Records();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().kind, AudioRecord::Kind::Stop);
  // The stop is logged under the clip that was playing, not under the one that replaced it.
  EXPECT_EQ(records.back().clip, "music_Background_Day");
}

TEST_F(AudioSourceTest, ShippedClipsLoadWithTheirLengthAndPlayOnTheDevice) {
  if (!AudioMixer::Open()) GTEST_SKIP() << "no audio device, not even the dummy one";
  AudioClip::ClearCache();
  auto tap = AudioClip::Load("tap_To_Tree");
  ASSERT_NE(tap->Chunk(), nullptr);
  EXPECT_GT(tap->Length(), 0.01f);
  EXPECT_LT(tap->Length(), 5.0f);
  AudioSource music("music");
  music.SetClip(AudioClip::Load("music"));
  music.SetLoop(true);
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  music.SetClip(nullptr);
  AudioMixer::Close();
}

TEST_F(AudioSourceTest, DummyDeviceOpensAndPlaysMissingClipsSilently) {
  bool opened = AudioMixer::Open();
  AudioSource loop("loop");
  loop.SetClip(AudioClip::Load("no_such_clip_anywhere"));
  loop.Play();
  loop.Stop();
  // One record for Play and one for Stop: a clip that was not found is logged like any other,
  // whether or not the device opened.
  EXPECT_EQ(AudioRecorder::Records().size(), 2u);
  if (opened) AudioMixer::Close();
}
}  // namespace
