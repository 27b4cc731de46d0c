#pragma once
// Named animations on an object, each either a frame sequence (sprites shown in turn on the
// object's Image) or a scripted set of tweens (a builder that returns the tween or sequence to
// play). Playing one replaces the running one; a finished (not looping) animation notifies the
// completion listeners with its name - as skeletal animations' completion events do.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ListenerList.h"

class GameObject;

class AnimationPlayer : public Component {
 public:
  using Script = std::function<TweenPtr(GameObject& owner)>;

  void AddFrames(const std::string& name, std::vector<std::string> sprites, float framesPerSecond);
  void AddScripted(const std::string& name, Script script);
  bool Has(const std::string& name) const { return clips.contains(name); }

  // False (logged) for an unknown name. `onComplete` runs once when this play finishes.
  bool Play(const std::string& name, bool loop = false, std::function<void()> onComplete = {});
  void Stop();
  bool IsPlaying() const { return !current.empty(); }
  const std::string& Current() const { return current; }

  int AddCompleteListener(std::function<void(const std::string&)> listener) {
    return onComplete.Add(std::move(listener));
  }
  void RemoveCompleteListener(int id) { onComplete.Remove(id); }

 protected:
  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  struct Clip {
    std::vector<std::string> sprites;
    float framesPerSecond = 12;
    Script script;
  };
  void StartScript(const Clip& clip);
  void Finish();
  void ShowFrame(size_t index);

  std::map<std::string, Clip> clips;
  std::string current;
  bool looping = false;
  float time = 0;
  TweenPtr running;
  int playId = 0;
  std::function<void()> pendingComplete;
  ListenerList<const std::string&> onComplete;
};
