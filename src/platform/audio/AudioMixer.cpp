/*
 * Keeps one process-wide record of whether the SDL_mixer device is open and which reserved
 * channels have owners. Open sets up the device and clears the ownership table, and Close undoes
 * it; in between, sources borrow a reserved channel with AcquireChannel and return it with
 * ReleaseChannel. The playback calls check the open flag first, so they do nothing without a
 * device.
 */
#include "platform/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace {
struct MixerState {
  bool open = false;
  bool failureLogged = false;
  std::array<bool, AudioMixer::ReservedChannels> taken{};
};

// A function-local static is built on first use, so callers do not depend on the initialization
// order of other globals.
MixerState& State() {
  static MixerState state;
  return state;
}

// Clamps, scales to the mixer's 0..128 range and rounds to nearest: 0.7 gives 89.6 + 0.5 = 90.1,
// stored as 90.
int ToMixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

bool AudioMixer::Open() {
  MixerState& state = State();
  if (state.open) return true;
  bool ok = (SDL_WasInit(SDL_INIT_AUDIO) != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) &&
            Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  if (!ok) {
    if (!state.failureLogged) Log::Warning("No audio device, sounds are recorded only: {}", SDL_GetError());
    state.failureLogged = true;
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(TotalChannels);
  // Keeps channels 0..15 out of the mixer's own choice, so a Play on -1 picks from 16..47 and
  // cannot take a source's channel.
  Mix_ReserveChannels(ReservedChannels);
  state.open = true;
  state.taken.fill(false);
  return true;
}

void AudioMixer::Close() {
  MixerState& state = State();
  if (!state.open) return;
  Mix_HaltChannel(-1);
  // Clips are freed after all channels are halted, so no chunk is still being played, and before
  // the mixer that loaded them closes.
  AudioClip::ClearCache();
  Mix_CloseAudio();
  Mix_Quit();
  state.open = false;
}

bool AudioMixer::IsOpen() { return State().open; }

int AudioMixer::AcquireChannel() {
  MixerState& state = State();
  if (!state.open) return -1;
  for (int i = 0; i < ReservedChannels; ++i)
    if (!state.taken[i]) {
      state.taken[i] = true;
      return i;
    }
  Log::Warning("All {} audio source channels are in use", ReservedChannels);
  return -1;
}

void AudioMixer::ReleaseChannel(int channel) {
  MixerState& state = State();
  if (channel < 0 || channel >= ReservedChannels) return;
  if (state.open) Mix_HaltChannel(channel);
  // Cleared even when the device is closed, so a source destroyed after Close still gives its slot
  // back.
  state.taken[channel] = false;
}

int AudioMixer::Play(int channel, Mix_Chunk* chunk, bool loop, float volume) {
  if (!State().open || !chunk) return -1;
  // Set the volume before starting so the first samples already play at it.
  if (channel >= 0) Mix_Volume(channel, ToMixerVolume(volume));
  int played = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  if (played < 0) return -1;
  // With -1 the channel is known only once the mixer has picked it, so the volume is set here,
  // replacing whatever the previous sound left on it.
  Mix_Volume(played, ToMixerVolume(volume));
  return played;
}

void AudioMixer::Stop(int channel) {
  if (State().open && channel >= 0) Mix_HaltChannel(channel);
}

void AudioMixer::SetVolume(int channel, float volume) {
  if (State().open && channel >= 0) Mix_Volume(channel, ToMixerVolume(volume));
}

bool AudioMixer::IsPlaying(int channel, const Mix_Chunk* chunk) {
  if (!State().open || channel < 0) return false;
  // The chunk is compared as well because a busy channel may be playing something else, and the
  // mixer remembers a channel's last chunk after it ends.
  return Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk;
}
