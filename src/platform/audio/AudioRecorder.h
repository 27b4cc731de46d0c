#pragma once
// What the game asked to play, whether or not a device made it heard: tests read it, and the
// state dump shows the cue names.
#include <string>
#include <vector>

struct AudioRecord {
  enum class Kind { OneShot, Play, Stop };
  Kind kind;
  std::string source;  // the channel's name
  std::string clip;    // empty for a Stop of an empty channel
  float volume;
};

class AudioRecorder {
 public:
  static void Add(AudioRecord record);
  static const std::vector<AudioRecord>& Records();
  // Clip names of the one-shots, in order: the effect cues of this run.
  static std::vector<std::string> OneShotClips();
  static void Clear();
};
