#pragma once
// A sound loaded by name from the audio assets. A clip whose file is missing, or that was loaded
// while no audio device is open, still has its name and plays as a recorded no-op.
#include <memory>
#include <string>

struct Mix_Chunk;

class AudioClip {
 public:
  // Cached by name; loads <assets>/audio/<name>.ogg|.wav through the mixer when it is open.
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  // A clip with no samples and a given length (tests, silent placeholders).
  static std::shared_ptr<AudioClip> Make(std::string name, float lengthSeconds);
  static void ClearCache();  // frees every cached clip; the mixer calls it when it closes

  AudioClip(std::string name, float lengthSeconds, Mix_Chunk* chunk);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name; }
  float Length() const { return lengthSeconds; }
  Mix_Chunk* Chunk() const { return chunk; }

 private:
  std::string name;
  float lengthSeconds;
  Mix_Chunk* chunk;
};
