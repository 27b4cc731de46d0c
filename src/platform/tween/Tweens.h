#pragma once
// Making tweens. Each function makes a tween bound to its target (it dies with it), registers it
// with the TweenManager and returns it for settings:
//   Tweens::MoveAnchored(panel, {0, 1000}, 0.5f)->SetEase(Ease::OutCubic).OnComplete(done);
// Absolute tweens read their start value when they begin (after the delay).
#include <functional>
#include <memory>
#include <string>

#include "platform/math/Vec2.h"
#include "platform/render/Color.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/ValueTween.h"

class GameObject;
class Graphic;
class Image;
class CanvasGroup;
class ScrollRect;

class Tweens {
 public:
  template <class T>
  using ValuePtr = std::shared_ptr<ValueTween<T>>;

  // Positions: world (root space), local (in the parent), anchored; absolute or by an amount.
  static ValuePtr<Vec2> MoveWorld(GameObject* object, Vec2 to, float seconds);
  static ValuePtr<Vec2> MoveLocal(GameObject* object, Vec2 to, float seconds);
  static ValuePtr<Vec2> MoveAnchored(GameObject* object, Vec2 to, float seconds);
  static ValuePtr<Vec2> MoveWorldBy(GameObject* object, Vec2 by, float seconds);
  static ValuePtr<Vec2> MoveLocalBy(GameObject* object, Vec2 by, float seconds);
  static ValuePtr<Vec2> MoveAnchoredBy(GameObject* object, Vec2 by, float seconds);
  // One axis, the other left as it is at every step.
  static ValuePtr<float> MoveWorldX(GameObject* object, float x, float seconds);
  static ValuePtr<float> MoveWorldY(GameObject* object, float y, float seconds);
  static ValuePtr<float> MoveLocalX(GameObject* object, float x, float seconds);
  static ValuePtr<float> MoveLocalY(GameObject* object, float y, float seconds);
  static ValuePtr<float> MoveAnchoredX(GameObject* object, float x, float seconds);
  static ValuePtr<float> MoveAnchoredY(GameObject* object, float y, float seconds);
  // A relative local move that adds up with other running moves (and placements) of the object.
  static TweenPtr BlendMoveLocalBy(GameObject* object, Vec2 by, float seconds);

  static ValuePtr<Vec2> ScaleTo(GameObject* object, float uniform, float seconds);
  static ValuePtr<Vec2> ScaleTo(GameObject* object, Vec2 scale, float seconds);
  static ValuePtr<float> RotateTo(GameObject* object, float degrees, float seconds);

  static ValuePtr<float> Fade(Graphic* graphic, float alpha, float seconds);
  static ValuePtr<float> Fade(CanvasGroup* group, float alpha, float seconds);
  static ValuePtr<Color> ColorTo(Graphic* graphic, Color color, float seconds);
  static ValuePtr<float> FillTo(Image* image, float amount, float seconds);
  static ValuePtr<Vec2> ScrollTo(ScrollRect* scroll, Vec2 normalized, float seconds);
  static ValuePtr<float> ScrollVerticalTo(ScrollRect* scroll, float normalized, float seconds);
  static ValuePtr<float> ScrollHorizontalTo(ScrollRect* scroll, float normalized, float seconds);

  // Any float, bound to `target` (may be null: then it lives until it ends or is killed).
  static ValuePtr<float> Float(Object* target, float from, float to, float seconds, std::function<void(float)> setter);
  // Runs `callback` after `seconds` of frame time (a tween without a value).
  static TweenPtr DelayedCall(Object* target, float seconds, std::function<void()> callback);
  static std::shared_ptr<Sequence> NewSequence(Object* target = nullptr);

  static int Kill(const std::string& id, bool complete = false);
  static int KillTarget(const Object* target, bool complete = false);

 private:
  template <class T>
  static ValuePtr<T> Make(Object* target, typename ValueTween<T>::Getter getter, typename ValueTween<T>::Setter setter,
                          T value, bool relative, float seconds);
};
