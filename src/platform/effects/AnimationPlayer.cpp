/*
 * Plays one named clip at a time: Play stops the old clip, then either shows the first sprite or
 * starts the tween its builder returns. Sprite clips advance in Update from the elapsed time,
 * scripted ones through the tween's completion callback. Both end in Finish, and an empty
 * `current` means that nothing plays.
 */
#include "platform/effects/AnimationPlayer.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

void AnimationPlayer::AddFrames(const std::string& name, std::vector<std::string> sprites, float framesPerSecond) {
  // A rate of zero or less becomes 12, so Update can divide by it.
  clips[name] = Clip{std::move(sprites), framesPerSecond > 0 ? framesPerSecond : 12, nullptr};
}

void AnimationPlayer::AddScripted(const std::string& name, Script script) {
  clips[name] = Clip{{}, 0, std::move(script)};
}

bool AnimationPlayer::Play(const std::string& name, bool loop, std::function<void()> whenDone) {
  auto found = clips.find(name);
  if (found == clips.end()) {
    Log::Error("AnimationPlayer: {} has no animation '{}'", Owner().Path(), name);
    return false;
  }
  Stop();
  current = name;
  looping = loop;
  time = 0;
  pendingComplete = std::move(whenDone);
  ++playId;
  if (found->second.script) StartScript(found->second);
  else ShowFrame(0);
  return true;
}

void AnimationPlayer::StartScript(const Clip& clip) {
  running = clip.script(Owner());
  // A builder that returns no tween finishes the play at once, even a looping one.
  if (!running) {
    Finish();
    return;
  }
  const int id = playId;
  Handle<AnimationPlayer> self(this);
  running->OnComplete([self, id] {
    AnimationPlayer* player = self.Get();
    // Play and Stop both change playId, so a completion from an earlier play is ignored here.
    if (!player || player->playId != id) return;
    if (player->looping) {
      auto again = player->clips.find(player->current);
      if (again != player->clips.end()) player->StartScript(again->second);
      return;
    }
    player->Finish();
  });
}

void AnimationPlayer::Stop() {
  ++playId;
  if (running) running->Kill();
  running.reset();
  current.clear();
  pendingComplete = nullptr;
}

void AnimationPlayer::ShowFrame(size_t index) {
  auto found = clips.find(current);
  if (found == clips.end() || found->second.sprites.empty()) return;
  if (auto* image = Owner().GetComponent<Image>())
    image->SetSprite(found->second.sprites[std::min(index, found->second.sprites.size() - 1)]);
}

void AnimationPlayer::Update() {
  if (current.empty()) return;
  auto found = clips.find(current);
  if (found == clips.end() || found->second.script) return;
  const Clip& clip = found->second;
  time += Time::DeltaTime();
  const auto frame = static_cast<size_t>(std::floor(time * clip.framesPerSecond));
  if (frame >= clip.sprites.size()) {
    if (looping && !clip.sprites.empty()) {
      // Keeps the time past the end: 4 sprites at 10 a second last 0.4 s, so 0.43 becomes 0.03 and
      // shows frame 0.
      time = std::fmod(time, static_cast<float>(clip.sprites.size()) / clip.framesPerSecond);
      ShowFrame(static_cast<size_t>(std::floor(time * clip.framesPerSecond)));
      return;
    }
    Finish();
    return;
  }
  ShowFrame(frame);
}

void AnimationPlayer::Finish() {
  // Name and callback are taken out and the state cleared first, so the callback may call Play
  // again; listeners still hear the name that ended.
  const std::string name = current;
  auto callback = std::move(pendingComplete);
  pendingComplete = nullptr;
  current.clear();
  running.reset();
  if (callback) callback();
  onComplete.Notify(name);
}
