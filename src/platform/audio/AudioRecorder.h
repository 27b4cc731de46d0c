#pragma once
// What the game asked to play, whether or not a device made it heard: tests read it, and the
// state dump shows the cue names.
#include <string>
#include <vector>

#include "platform/audio/AudioRecord.h"

class AudioRecorder {
 public:
  static void Add(AudioRecord record);
  static const std::vector<AudioRecord>& Records();
  // Clip names of the one-shots, in order: the effect cues of this run.
  static std::vector<std::string> OneShotClips();
  static void Clear();
};
