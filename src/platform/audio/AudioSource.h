#pragma once
// A playback channel with a clip, a volume and a loop flag (music, a booster loop, the effects
// channel). Play starts its clip from the beginning on a mixer channel of its own; PlayOneShot
// overlaps a clip on a shared channel at this source's volume times `volumeScale`.
#include <memory>
#include <string>

class AudioClip;

class AudioSource {
 public:
  explicit AudioSource(std::string name);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  const std::string& Name() const { return name; }
  const std::shared_ptr<AudioClip>& Clip() const { return clip; }
  // Changing the clip stops what the channel plays.
  void SetClip(std::shared_ptr<AudioClip> value);
  float Volume() const { return volume; }
  void SetVolume(float value);  // 0..1, applies to what plays now
  bool Loop() const { return loop; }
  void SetLoop(bool value) { loop = value; }

  void Play();
  void Stop();
  // Playing its own clip (not one-shots). Without a device: since Play, until Stop or, for a
  // clip that does not loop, until its length has passed in frame time.
  bool IsPlaying() const;

  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

 private:
  std::string name;
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;
  int channel = -1;
  bool playing = false;
  double startedAt = 0;
};
