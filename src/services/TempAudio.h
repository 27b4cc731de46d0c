#pragma once
// The short-lived object behind SoundManager::PlayClipAt: a channel of its own that plays one
// clip and is destroyed after the clip's length.
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

class AudioClip;

class TempAudio : public Component {
 public:
  AudioSource channel{"TempAudio"};
  void PlayOnce(std::shared_ptr<AudioClip> clip, float volume);

 private:
  Routine DestroyAfter(float seconds);
};
