/*
 * Turns play, stop and volume requests into mixer calls and matching recorder entries. A source
 * takes its reserved channel at its first Play and keeps it until destruction, while one-shots go
 * to shared channels and leave the source's own state alone.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/time/Time.h"

AudioSource::AudioSource(std::string name) : name(std::move(name)) {}

// A source that never played still has channel -1, which ReleaseChannel ignores.
AudioSource::~AudioSource() { AudioMixer::ReleaseChannel(channel); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
  if (value == clip) return;
  // Stopping before the clip is replaced makes the Stop record name the old clip.
  if (playing) Stop();
  clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  AudioMixer::SetVolume(channel, volume);
}

void AudioSource::Play() {
  if (!clip) return;
  if (channel < 0) channel = AudioMixer::AcquireChannel();
  // Goes to the mixer directly rather than through this class's Stop, so a restart adds no Stop
  // record.
  AudioMixer::Stop(channel);
  AudioMixer::Play(channel, clip->Chunk(), loop, volume);
  playing = true;
  startedAt = Time::UnscaledTotalTime();
  AudioRecorder::Add({AudioRecord::Kind::Play, name, clip->Name(), volume});
}

void AudioSource::Stop() {
  AudioMixer::Stop(channel);
  // The flag stays set when a clip simply runs out, so the first Stop after that is still
  // recorded, while a second one is not.
  bool wasPlaying = playing;
  playing = false;
  if (wasPlaying) AudioRecorder::Add({AudioRecord::Kind::Stop, name, clip ? clip->Name() : "", volume});
}

bool AudioSource::IsPlaying() const {
  if (!playing || !clip) return false;
  if (AudioMixer::IsOpen() && clip->Chunk()) return AudioMixer::IsPlaying(channel, clip->Chunk());
  // Without a device or samples, time decides: a 2-second clip started at 10.0 counts as playing
  // until 12.0, and a looping one until Stop.
  return loop || Time::UnscaledTotalTime() - startedAt < clip->Length();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  // The product is clamped, so volume 0.5 with a scale of 3 plays and is recorded at 1.0, not 1.5.
  float effective = std::clamp(volume * volumeScale, 0.0f, 1.0f);
  AudioMixer::Play(-1, oneShot->Chunk(), false, effective);
  AudioRecorder::Add({AudioRecord::Kind::OneShot, name, oneShot->Name(), effective});
}
