/*
 * Starts the clip first, then a timed routine that destroys the owning object; a null clip gives a
 * zero-second wait.
 */
#include "services/TempAudio.h"

#include "platform/audio/AudioClip.h"
#include "platform/scene/GameObject.h"

void TempAudio::PlayOnce(std::shared_ptr<AudioClip> clip, float volume) {
  channel.SetClip(clip);
  channel.SetVolume(volume);
  channel.Play();
  StartRoutine(DestroyAfter(clip ? clip->Length() : 0));
}

Routine TempAudio::DestroyAfter(float seconds) {
  co_await WaitForSeconds(seconds);
  GameObject::Destroy(&Owner());
}
