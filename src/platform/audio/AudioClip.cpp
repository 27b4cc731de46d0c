/*
 * Loads sound clips by name and shares them through a cache. A clip is made even when its file is
 * missing or the mixer is closed; it then has no chunk and a length of 0, so Load never returns
 * null.
 */
#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <unordered_map>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace {
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

float ChunkSeconds(const Mix_Chunk* chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!chunk || Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0;
  int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
  if (bytesPerSample <= 0) return 0;
  // Bytes divided by bytes per second: 176400 bytes of 16-bit stereo at 44100 Hz give 176400 /
  // (44100 * 2 * 2) = 1 second.
  return static_cast<float>(chunk->alen) / static_cast<float>(frequency * channels * bytesPerSample);
}
}  // namespace

AudioClip::AudioClip(std::string name, float lengthSeconds, Mix_Chunk* chunk)
    : name(std::move(name)), lengthSeconds(lengthSeconds), chunk(chunk) {}

AudioClip::~AudioClip() {
  if (chunk && AudioMixer::IsOpen()) Mix_FreeChunk(chunk);
}

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, float lengthSeconds) {
  return std::make_shared<AudioClip>(std::move(name), lengthSeconds, nullptr);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
  auto& cache = Cache();
  if (auto found = cache.find(name); found != cache.end()) return found->second;
  Mix_Chunk* chunk = nullptr;
  std::string path = Resources::AudioPath(name);
  if (path.empty()) {
    Log::Warning("Audio clip {} not found", name);
  } else if (AudioMixer::IsOpen()) {
    chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) Log::Warning("Audio clip {} could not be loaded: {}", name, Mix_GetError());
  }
  auto clip = std::make_shared<AudioClip>(name, ChunkSeconds(chunk), chunk);
  // Failed loads are cached too, so a missing clip is warned about once until ClearCache.
  cache[name] = clip;
  return clip;
}

// Clips held elsewhere live on; a chunk is freed only if its clip's last owner goes while the
// mixer is open.
void AudioClip::ClearCache() { Cache().clear(); }
