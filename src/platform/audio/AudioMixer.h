#pragma once
// The audio device over SDL2_mixer: a few channels reserved for sources that own one (music,
// loops), the rest shared by overlapping one-shots. Without a device every call is a no-op; the
// failure is logged once and what would have played is still recorded (AudioRecorder).
struct Mix_Chunk;

class AudioMixer {
 public:
  static constexpr int ReservedChannels = 16;
  static constexpr int TotalChannels = 48;

  // Opens the device (SDL audio subsystem + mixer). Returns false, logging once, without one.
  static bool Open();
  static void Close();
  static bool IsOpen();

  // A reserved channel for a source, or -1 when none is free or no device is open.
  static int AcquireChannel();
  static void ReleaseChannel(int channel);

  // Plays on `channel` (-1: any free shared channel) at volume 0..1. Returns the channel or -1.
  static int Play(int channel, Mix_Chunk* chunk, bool loop, float volume);
  static void Stop(int channel);
  static void SetVolume(int channel, float volume);
  static bool IsPlaying(int channel, const Mix_Chunk* chunk);
};
