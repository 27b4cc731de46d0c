#pragma once
// The one owner of the game's audio: effect cues on one channel, the music loop and one loop per
// booster on channels of their own. "SoundEnable" silences the cues, "MusicEnable" the music and
// the booster loops. Restarts and stops go through a two-second fade that swaps or stops the clip
// at its silent midpoint. Each booster channel has one fade at a time: a start or stop replaces
// the fade still running on that channel (a stop leaves a stop already under way alone), so a
// booster that fires while its last loop fades out plays, and no other channel's start cancels it.
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

class AudioClip;

class SoundManager : public Component {
 public:
  static inline SoundManager* instance = nullptr;

  // Effect clips.
  std::shared_ptr<AudioClip> button, buttonX10, button_Upgrade, click_Tab, show_Hide_Tab;
  // Booster loops.
  std::shared_ptr<AudioClip> booster_Rain_Active, booster_Ghost_Farmer_Active, booster_Critical_Active;
  std::shared_ptr<AudioClip> collect_Oxy, noti_For_Tab, move_Tree, tap_To_Tree, txt_X3, progress_Level_Up_completed,
      levelup, show_Hide_Popup, unlock_Board;
  std::shared_ptr<AudioClip> music_Background_Day;

  // Channels.
  AudioSource audioSource{"audioSource"};
  AudioSource backGroundSound{"backGroundSound"};
  AudioSource rainBoosterAudioSource{"rainBoosterAudioSource"};
  AudioSource ghostFarmerBoosterAudioSource{"ghostFarmerBoosterAudioSource"};
  AudioSource criticalBoosterAudioSource{"criticalBoosterAudioSource"};

  float volSound = 1;
  float volSFX = 1;

  bool SoundEnable() const { return soundEnable; }
  void SetSoundEnable(bool value) { soundEnable = value; }
  bool MusicEnable() const { return musicEnable; }
  void SetMusicEnable(bool value) { musicEnable = value; }
  // The player's volumes, 0..1: the music and booster loops, and the effect cues.
  void SetVolumes(float music, float effects);
  bool TimeLock() const { return timeLock; }
  const std::shared_ptr<AudioClip>& CurrentAudioClick() const { return currentAudioClick; }

  // Effect cues.
  void PlaySoundButton();
  void PlaySoundButtonX10();
  void PlaySoundButtonUpgrade();
  void PlaySoundClickTab();
  void PlaySoundShowTab();
  void PlayCollectOxy();
  void PlayNotiForTap();
  void PlayMoveTree();
  void PlayTapToTree();
  void PlayTxtX3();
  void PlayProgressCompleted();
  void PlayLevelUp();
  void PlayShowHidePopup();
  void PlayUnlockBoard();

  // Music and loops.
  void PlayBackgroundSoundDay();
  void StopMusicSound();
  void PlayGoldRainSound();
  void PlayCriticalBoosterSound();
  void PlayGhostFarmerSound();
  void StopRainBooster();
  void StopGhostFarmerBooster();
  void StopCriticalBooster();
  void StopBoosterSound();

  // Utilities.
  void PlayAudioClip(const std::shared_ptr<AudioClip>& clip, float volume);
  void SoundBackground();
  Routine PlaySoundDelay(float delay, std::shared_ptr<AudioClip> clip);
  // A one-shot on a temporary object "TempAudio" of its own, whatever the switches say; the
  // object is destroyed after the clip's length.
  AudioSource* PlayClipAt(const std::shared_ptr<AudioClip>& clip, Vec2 position, float volume);

  // The fade every restart and stop goes through (public for tests of its curve).
  Routine IEFadeInSound(AudioSource* channel, float duration, std::function<void()> callback);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine IELockTime(float time);
  // A booster channel's one fade, and whether it is a stop that has not reached silence yet.
  struct LoopFade {
    RoutineHandle routine;
    bool stopping = false;
  };
  void StartLoop(AudioSource& channel, const std::shared_ptr<AudioClip>& clip, RoutineHandle& fade);
  void StartBoosterLoop(AudioSource& channel, const std::shared_ptr<AudioClip>& clip, LoopFade& fade);
  void StopBoosterLoop(AudioSource& channel, LoopFade& fade);
  static void StopAndClear(AudioSource& channel);
  void LoadClips();

  bool soundEnable = true;
  bool musicEnable = true;
  RoutineHandle coLockTime;
  bool timeLock = false;
  std::shared_ptr<AudioClip> currentAudioClick;
  RoutineHandle coFadeBackgroundSound;
  LoopFade rainFade, ghostFarmerFade, criticalFade;
  bool isInstance = false;
};
