#pragma once
// Tweens and callbacks on one timeline, played, looped and killed as one tween. Appending takes a
// tween out of the manager: the sequence advances it. A child starts (reads its start values)
// when the timeline first reaches it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenPool.h"

class Sequence final : public Tween {
 public:
  explicit Sequence(Object* target = nullptr);

  // At the end of the timeline.
  Sequence& Append(TweenPtr tween);
  // At the start of the last appended or joined item.
  Sequence& Join(TweenPtr tween);
  // At `atSeconds` from the start of the timeline.
  Sequence& Insert(float atSeconds, TweenPtr tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  size_t ItemCount() const { return items.size(); }

 protected:
  void ApplyProgress(float progress) override;
  void Apply(float /*eased*/) override {}
  void OnLoopRestart() override;

 private:
  struct Item {
    float start = 0;
    float length = 0;
    TweenPtr tween;  // null for a callback
    std::function<void()> callback;
    bool fired = false;
  };
  void Add(float start, TweenPtr tween);
  void Extend(float end);

  std::vector<Item, TweenAllocator<Item>> items;  // from the tweens' pool: a sequence per tap allocates nothing
  float lastStart = 0;
};
