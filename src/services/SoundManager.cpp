/*
 * Plays effect cues as one-shots on a single channel and runs the music and the booster loops on
 * channels of their own. A loop starts directly on a channel that has no clip; otherwise
 * IEFadeInSound lowers the volume, lets a callback swap or clear the clip at silence, and raises
 * it again. An empty clip therefore marks a free channel, and the start methods rely on that. The
 * first manager to wake becomes the instance, and isInstance keeps a duplicate's Start and
 * OnDestroy away from the shared state.
 */
#include "services/SoundManager.h"

#include <algorithm>

#include "core/SectionSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/automation/StateDump.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "services/TempAudio.h"

namespace {
// The clamp absorbs a frame that overshoots: t = 1.01 on the way from 1 to 0 gives 0, not -0.01.
float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void SoundManager::Awake() {
  if (instance && instance != this) {
    GameObject::Destroy(&Owner());  // a second manager: the first one stays
    return;
  }
  instance = this;
  isInstance = true;
  Owner().DontDestroyOnLoad();
  AudioMixer::Open();
  LoadClips();
  for (AudioSource* loop :
       {&backGroundSound, &rainBoosterAudioSource, &ghostFarmerBoosterAudioSource, &criticalBoosterAudioSource})
    loop->SetLoop(true);
  StateDump::Register("cues", [] { return nlohmann::json(AudioRecorder::OneShotClips()); });
  // The music and booster channels playing now, by name ("rainBoosterAudioSource").
  StateDump::Register("loops", [this] {
    // Made an array explicitly, so silence is dumped as [] and not as null.
    nlohmann::json playing = nlohmann::json::array();
    for (const AudioSource* loop :
         {&backGroundSound, &rainBoosterAudioSource, &ghostFarmerBoosterAudioSource, &criticalBoosterAudioSource})
      if (loop->IsPlaying()) playing.push_back(loop->Name());
    return playing;
  });
}

// Fills only the fields that are still empty, so a clip assigned before Awake is kept. A new clip
// needs a row here as well as its field.
void SoundManager::LoadClips() {
  struct Named {
    std::shared_ptr<AudioClip>* clip;
    const char* name;
  };
  // The names match the fields except for the booster loops and the music: booster_Rain_Active
  // comes from "loop_gold_rain".
  const Named clips[] = {
      {&button, "button"},
      {&buttonX10, "buttonX10"},
      {&button_Upgrade, "button_Upgrade"},
      {&click_Tab, "click_Tab"},
      {&show_Hide_Tab, "show_Hide_Tab"},
      {&booster_Rain_Active, "loop_gold_rain"},
      {&booster_Ghost_Farmer_Active, "loop_ghost_farmer"},
      {&booster_Critical_Active, "loop_critical_boost"},
      {&collect_Oxy, "collect_Oxy"},
      {&noti_For_Tab, "noti_For_Tab"},
      {&move_Tree, "move_Tree"},
      {&tap_To_Tree, "tap_To_Tree"},
      {&txt_X3, "txt_X3"},
      {&progress_Level_Up_completed, "progress_Level_Up_completed"},
      {&levelup, "levelup"},
      {&show_Hide_Popup, "show_Hide_Popup"},
      {&unlock_Board, "unlock_Board"},
      {&music_Background_Day, "music"},
  };
  for (const Named& named : clips)
    if (!*named.clip) *named.clip = AudioClip::Load(named.name);
}

void SoundManager::Start() {
  if (!isInstance) return;
  // The settings are read once, here; later changes have to come through SetSoundEnable and
  // SetMusicEnable.
  soundEnable = SectionSettings::SoundEnable();
  musicEnable = SectionSettings::MusicEnable();
  // Overwrites volumes set earlier, so SetVolumes takes lasting effect only after Start.
  volSound = 1;
  volSFX = 1;
  SoundBackground();
}

void SoundManager::OnDestroy() {
  if (!isInstance) return;
  instance = nullptr;
  // The "loops" entry captures this and must not outlive the manager.
  StateDump::Unregister("cues");
  StateDump::Unregister("loops");
}

void SoundManager::PlaySoundButton() { PlayAudioClip(button, volSFX); }
void SoundManager::PlaySoundButtonX10() { PlayAudioClip(buttonX10, volSFX); }
void SoundManager::PlaySoundButtonUpgrade() { PlayAudioClip(button_Upgrade, volSFX); }
void SoundManager::PlaySoundClickTab() { PlayAudioClip(click_Tab, volSFX); }
void SoundManager::PlaySoundShowTab() { PlayAudioClip(show_Hide_Tab, volSFX); }
void SoundManager::PlayCollectOxy() { PlayAudioClip(collect_Oxy, volSFX); }
void SoundManager::PlayMoveTree() { PlayAudioClip(move_Tree, volSFX); }
void SoundManager::PlayTxtX3() { PlayAudioClip(txt_X3, volSFX); }
void SoundManager::PlayProgressCompleted() { PlayAudioClip(progress_Level_Up_completed, volSFX); }
void SoundManager::PlayLevelUp() { PlayAudioClip(levelup, volSFX); }
void SoundManager::PlayShowHidePopup() { PlayAudioClip(show_Hide_Popup, volSFX); }
void SoundManager::PlayUnlockBoard() { PlayAudioClip(unlock_Board, volSFX); }

void SoundManager::PlayNotiForTap() {
  // Never twice in a row: another effect has to sound in between.
  if (currentAudioClick && currentAudioClick == noti_For_Tab) return;
  PlayAudioClip(noti_For_Tab, volSFX);
}

// Taps during the lock are dropped, not queued: with a clip of 0.2 seconds, a second tap at 0.1 is
// silent and one at 0.25 sounds. The lock is taken even when the cues are switched off.
void SoundManager::PlayTapToTree() {
  if (timeLock) return;
  PlayAudioClip(tap_To_Tree, volSFX);
  coLockTime.Stop();
  coLockTime = StartRoutine(IELockTime(tap_To_Tree ? tap_To_Tree->Length() : 0));
}

// The flag is cleared only after the wait, so stopping this routine midway without resetting
// timeLock would keep later taps silent.
Routine SoundManager::IELockTime(float time) {
  timeLock = true;
  co_await WaitForSeconds(time);
  timeLock = false;
}

// A muted cue leaves currentAudioClick alone, so PlayNotiForTap compares against the last cue that
// got past the switch.
void SoundManager::PlayAudioClip(const std::shared_ptr<AudioClip>& clip, float volume) {
  if (!soundEnable) return;
  audioSource.PlayOneShot(clip, volume);
  currentAudioClick = clip;
}

// A fade in progress reads volSound every frame, so it carries on towards the new volume. The
// effects volume applies from the next cue.
void SoundManager::SetVolumes(float music, float effects) {
  volSound = music;
  volSFX = effects;
  for (AudioSource* loop :
       {&backGroundSound, &rainBoosterAudioSource, &ghostFarmerBoosterAudioSource, &criticalBoosterAudioSource})
    loop->SetVolume(volSound);
}

void SoundManager::SoundBackground() {
  backGroundSound.SetVolume(volSound);
  criticalBoosterAudioSource.SetVolume(volSound);
}

// The clip is taken by value because the routine outlives the call. The sound switch is tested
// after the delay, not when the cue is requested.
Routine SoundManager::PlaySoundDelay(float delay, std::shared_ptr<AudioClip> clip) {
  co_await WaitForSeconds(delay);
  PlayAudioClip(clip, volSFX);
}

// The returned channel belongs to the temporary object, so the pointer is good only until that
// object is destroyed.
AudioSource* SoundManager::PlayClipAt(const std::shared_ptr<AudioClip>& clip, Vec2 position, float volume) {
  GameObject* temp = GameObject::Create("TempAudio");
  temp->Transform().SetLocalPosition(position);
  auto* player = temp->AddComponent<TempAudio>();
  player->PlayOnce(clip, volume);
  return &player->channel;
}

// With a duration of 2 and volSound at 0.8, the volume is 0.4 after half a second and 0 after one,
// when the callback runs; the next second brings it back to 0.8. The fall starts from volSound,
// not from the channel's present volume. A duration of 0 skips both loops and runs the callback at
// once.
Routine SoundManager::IEFadeInSound(AudioSource* channel, float duration, std::function<void()> callback) {
  float half = duration * 0.5f;
  float t = 0;
  while (t < half) {
    t += Time::DeltaTime();
    channel->SetVolume(Lerp(volSound, 0, half > 0 ? t / half : 1));
    co_await NextFrame();
  }
  channel->SetVolume(0);
  if (callback) callback();
  t = 0;
  while (t < half) {
    t += Time::DeltaTime();
    channel->SetVolume(Lerp(0, volSound, half > 0 ? t / half : 1));
    co_await NextFrame();
  }
  // Also reached after a stop, which leaves the emptied channel at full volume for the next direct
  // start.
  channel->SetVolume(volSound);
}

void SoundManager::StartLoop(AudioSource& channel, const std::shared_ptr<AudioClip>& clip, RoutineHandle& fade) {
  if (!musicEnable) return;
  // When a music stop has passed its midpoint the clip is gone already: the new loop plays at
  // once, and the rest of that fade raises its volume.
  if (!channel.Clip()) {
    channel.SetClip(clip);
    channel.Play();
    return;
  }
  // Cancels a fade whose midpoint has not come yet, so a pending stop cannot clear the clip that
  // is about to start.
  fade.Stop();
  fade = RoutineHandle();
  AudioSource* target = &channel;
  // The lambda holds its own copy of the clip, since the reference parameter may be gone when the
  // midpoint arrives a second later.
  fade = StartRoutine(IEFadeInSound(target, 2, [target, clip] {
    target->SetClip(clip);
    target->Play();
  }));
}

void SoundManager::StopAndClear(AudioSource& channel) {
  channel.Stop();
  // Clearing the clip is what sends the next start down the direct path instead of through a fade.
  channel.SetClip(nullptr);
}

void SoundManager::StartBoosterLoop(AudioSource& channel, const std::shared_ptr<AudioClip>& clip, LoopFade& fade) {
  // Tested first, so with the music off a stop already under way is left to finish.
  if (!musicEnable) return;
  // A stop still fading this channel out would silence the start at its midpoint.
  fade.routine.Stop();
  // The cancelled routine can no longer clear the flag at its midpoint; left set, it would make
  // the next stop mistake the start's fade for a stop and return early.
  fade.stopping = false;
  if (!channel.Clip()) channel.SetVolume(volSound);  // the stopped fade may have left it low
  StartLoop(channel, clip, fade.routine);
}

void SoundManager::StopBoosterLoop(AudioSource& channel, LoopFade& fade) {
  // Already on its way to silence: a fade-out started again would only delay the end.
  if (fade.stopping && fade.routine.IsRunning()) return;
  fade.routine.Stop();
  fade.stopping = true;
  AudioSource* target = &channel;
  // The callers pass LoopFade members of this manager, so the pointer still holds at the midpoint.
  LoopFade* stopped = &fade;
  fade.routine = StartRoutine(IEFadeInSound(target, 2, [target, stopped] {
    StopAndClear(*target);
    stopped->stopping = false;
  }));
}

void SoundManager::PlayBackgroundSoundDay() { StartLoop(backGroundSound, music_Background_Day, coFadeBackgroundSound); }

// Ignores the music switch, so it also silences music that has just been switched off. The music
// fades out while the booster loops are cut at once.
void SoundManager::StopMusicSound() {
  coFadeBackgroundSound.Stop();
  AudioSource* music = &backGroundSound;
  coFadeBackgroundSound = StartRoutine(IEFadeInSound(music, 2, [music] { StopAndClear(*music); }));
  StopBoosterSound();
}

void SoundManager::PlayGoldRainSound() { StartBoosterLoop(rainBoosterAudioSource, booster_Rain_Active, rainFade); }
void SoundManager::PlayCriticalBoosterSound() {
  StartBoosterLoop(criticalBoosterAudioSource, booster_Critical_Active, criticalFade);
}
void SoundManager::PlayGhostFarmerSound() {
  StartBoosterLoop(ghostFarmerBoosterAudioSource, booster_Ghost_Farmer_Active, ghostFarmerFade);
}

void SoundManager::StopRainBooster() { StopBoosterLoop(rainBoosterAudioSource, rainFade); }
void SoundManager::StopGhostFarmerBooster() { StopBoosterLoop(ghostFarmerBoosterAudioSource, ghostFarmerFade); }
void SoundManager::StopCriticalBooster() { StopBoosterLoop(criticalBoosterAudioSource, criticalFade); }

// The fades go first: a restart still waiting for its midpoint would otherwise set its clip and
// play again after the channels were cleared. A volume left low by a cancelled fade is restored in
// StartBoosterLoop.
void SoundManager::StopBoosterSound() {
  for (LoopFade* fade : {&rainFade, &ghostFarmerFade, &criticalFade}) {
    fade->routine.Stop();
    fade->stopping = false;
  }
  StopAndClear(rainBoosterAudioSource);
  StopAndClear(ghostFarmerBoosterAudioSource);
  StopAndClear(criticalBoosterAudioSource);
}
