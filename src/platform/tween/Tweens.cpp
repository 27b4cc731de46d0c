/*
 * Builds tweens from a getter and setter pair and registers them with the manager. Most factories
 * go through Make, whose ValueTween reads the getter once when it begins and calls the setter at
 * each step with the blended value. The lambdas hold handles rather than raw pointers, so a
 * destroyed target is skipped. Registering only lists the tween, so settings chained on the
 * returned pointer are in place before its first step.
 */
#include "platform/tween/Tweens.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/BlendMoveTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenPool.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace {

// A tween that only waits; its completion callback is the point.
class WaitTween final : public Tween {
 public:
  // The wait is the tween's duration, not its delay, so it ends through the ordinary completion
  // path.
  WaitTween(Object* target, float seconds) : Tween(seconds, target) {}

 protected:
  void Apply(float) override {}
};

// Handles let setters skip a target destroyed between the manager's check and the step.
template <class T>
Handle<T> Keep(T* target) {
  // Tween::Place does not test the target as Advance does, so the handle is what stops a write to
  // a destroyed one there.
  return Handle<T>(target);
}

}  // namespace

// The template is defined here because only this file's factories use it, with float, Vec2 and
// Color. It returns the concrete type so callers can still reach From.
template <class T>
Tweens::ValuePtr<T> Tweens::Make(Object* target, typename ValueTween<T>::Getter getter,
                                 typename ValueTween<T>::Setter setter, T value, bool relative, float seconds) {
  auto tween = MakePooled<ValueTween<T>>(target, std::move(getter), std::move(setter), value, relative, seconds);
  TweenManager::Add(tween);
  return tween;
}

// Both lambdas copy the handle, and the tween is bound to the object as well. RELATIVE decides
// whether value is the end itself or an amount added to the start.
#define OXY_TRANSFORM_VEC2(NAME, GET, SET, RELATIVE)                                   \
  Tweens::ValuePtr<Vec2> Tweens::NAME(GameObject* object, Vec2 value, float seconds) { \
    auto kept = Keep(object);                                                          \
    return Make<Vec2>(                                                                 \
        object, [kept] { return kept ? kept->Transform().GET() : Vec2{}; },            \
        [kept](const Vec2& v) {                                                        \
          if (kept) kept->Transform().SET(v);                                          \
        },                                                                             \
        value, RELATIVE, seconds);                                                     \
  }

// From a local position of {5, 5}, MoveLocal with {10, 0} ends at {10, 0}, while MoveLocalBy ends
// at {15, 5}.
OXY_TRANSFORM_VEC2(MoveWorld, Position, SetPosition, false)
OXY_TRANSFORM_VEC2(MoveLocal, LocalPosition, SetLocalPosition, false)
OXY_TRANSFORM_VEC2(MoveAnchored, AnchoredPosition, SetAnchoredPosition, false)
OXY_TRANSFORM_VEC2(MoveWorldBy, Position, SetPosition, true)
OXY_TRANSFORM_VEC2(MoveLocalBy, LocalPosition, SetLocalPosition, true)
OXY_TRANSFORM_VEC2(MoveAnchoredBy, AnchoredPosition, SetAnchoredPosition, true)
#undef OXY_TRANSFORM_VEC2

#define OXY_TRANSFORM_AXIS(NAME, GET, SET, AXIS)                                         \
  Tweens::ValuePtr<float> Tweens::NAME(GameObject* object, float value, float seconds) { \
    auto kept = Keep(object);                                                            \
    return Make<float>(                                                                  \
        object, [kept] { return kept ? kept->Transform().GET().AXIS : 0.0f; },           \
        [kept](const float& v) {                                                         \
          if (!kept) return;                                                             \
          Vec2 p = kept->Transform().GET();                                              \
          p.AXIS = v;                                                                    \
          kept->Transform().SET(p);                                                      \
        },                                                                               \
        value, false, seconds);                                                          \
  }

OXY_TRANSFORM_AXIS(MoveWorldX, Position, SetPosition, x)
OXY_TRANSFORM_AXIS(MoveWorldY, Position, SetPosition, y)
OXY_TRANSFORM_AXIS(MoveLocalX, LocalPosition, SetLocalPosition, x)
OXY_TRANSFORM_AXIS(MoveLocalY, LocalPosition, SetLocalPosition, y)
OXY_TRANSFORM_AXIS(MoveAnchoredX, AnchoredPosition, SetAnchoredPosition, x)
OXY_TRANSFORM_AXIS(MoveAnchoredY, AnchoredPosition, SetAnchoredPosition, y)
#undef OXY_TRANSFORM_AXIS

TweenPtr Tweens::BlendMoveLocalBy(GameObject* object, Vec2 by, float seconds) {
  auto kept = Keep(object);
  auto tween = MakePooled<BlendMoveTween>(
      object, [kept] { return kept ? kept->Transform().LocalPosition() : Vec2{}; },
      [kept](Vec2 v) {
        if (kept) kept->Transform().SetLocalPosition(v);
      },
      by, seconds);
  // This tween is not built by Make, so it must be registered here; otherwise the manager would
  // not advance it.
  TweenManager::Add(tween);
  return tween;
}

Tweens::ValuePtr<Vec2> Tweens::ScaleTo(GameObject* object, float uniform, float seconds) {
  // Both axes get the same end, but each starts from its own current scale, so an uneven object
  // becomes even only at the end.
  return ScaleTo(object, Vec2{uniform, uniform}, seconds);
}

Tweens::ValuePtr<Vec2> Tweens::ScaleTo(GameObject* object, Vec2 scale, float seconds) {
  auto kept = Keep(object);
  return Make<Vec2>(
      object,
      [kept] {
        // The fallback for a lost object is full scale, and it is not written anywhere because the
        // setter tests the same handle.
        return kept ? kept->Transform().LocalScale() : Vec2{1, 1};
      },
      [kept](const Vec2& v) {
        if (kept) kept->Transform().SetLocalScale(v);
      },
      scale, false, seconds);
}

// Degrees are blended as plain numbers, without taking the shorter way round: from 350 to 10 the
// halfway value is 180.
Tweens::ValuePtr<float> Tweens::RotateTo(GameObject* object, float degrees, float seconds) {
  auto kept = Keep(object);
  return Make<float>(
      object, [kept] { return kept ? kept->Transform().LocalRotation() : 0.0f; },
      [kept](const float& v) {
        if (kept) kept->Transform().SetLocalRotation(v);
      },
      degrees, false, seconds);
}

// The start is the alpha in the graphic's colour when the tween begins. Nothing here clamps the
// blended value, so an overshooting ease passes values beyond the end to SetAlpha.
Tweens::ValuePtr<float> Tweens::Fade(Graphic* graphic, float alpha, float seconds) {
  auto kept = Keep(graphic);
  return Make<float>(
      graphic, [kept] { return kept ? kept->GetColor().a : 0.0f; },
      [kept](const float& v) {
        if (kept) kept->SetAlpha(v);
      },
      alpha, false, seconds);
}

// Bound to the group itself, so it ends with the group and is found by KillTarget with that group.
Tweens::ValuePtr<float> Tweens::Fade(CanvasGroup* group, float alpha, float seconds) {
  auto kept = Keep(group);
  return Make<float>(
      group, [kept] { return kept ? kept->Alpha() : 0.0f; },
      [kept](const float& v) {
        if (kept) kept->SetAlpha(v);
      },
      alpha, false, seconds);
}

// All four channels are blended, alpha included. Run together with a Fade on the same graphic,
// both write alpha and the one stepped later in the frame decides it.
Tweens::ValuePtr<Color> Tweens::ColorTo(Graphic* graphic, Color color, float seconds) {
  auto kept = Keep(graphic);
  return Make<Color>(
      graphic, [kept] { return kept ? kept->GetColor() : Color{}; },
      [kept](const Color& v) {
        if (kept) kept->SetColor(v);
      },
      color, false, seconds);
}

// Going from 0.25 to 0.75, an eased progress of 0.5 sets 0.5.
Tweens::ValuePtr<float> Tweens::FillTo(Image* image, float amount, float seconds) {
  auto kept = Keep(image);
  return Make<float>(
      image, [kept] { return kept ? kept->FillAmount() : 0.0f; },
      [kept](const float& v) {
        if (kept) kept->SetFillAmount(v);
      },
      amount, false, seconds);
}

// Writes both axes at each step from the start read at the beginning, so a scroll position set by
// something else meanwhile is overwritten.
Tweens::ValuePtr<Vec2> Tweens::ScrollTo(ScrollRect* scroll, Vec2 normalized, float seconds) {
  auto kept = Keep(scroll);
  return Make<Vec2>(
      scroll, [kept] { return kept ? kept->NormalizedPosition() : Vec2{}; },
      [kept](const Vec2& v) {
        if (kept) kept->SetNormalizedPosition(v);
      },
      normalized, false, seconds);
}

// Uses the vertical accessors alone, so it can run beside a ScrollHorizontalTo on the same view.
Tweens::ValuePtr<float> Tweens::ScrollVerticalTo(ScrollRect* scroll, float normalized, float seconds) {
  auto kept = Keep(scroll);
  return Make<float>(
      scroll, [kept] { return kept ? kept->VerticalNormalizedPosition() : 0.0f; },
      [kept](const float& v) {
        if (kept) kept->SetVerticalNormalizedPosition(v);
      },
      normalized, false, seconds);
}

Tweens::ValuePtr<float> Tweens::ScrollHorizontalTo(ScrollRect* scroll, float normalized, float seconds) {
  auto kept = Keep(scroll);
  return Make<float>(
      scroll, [kept] { return kept ? kept->HorizontalNormalizedPosition() : 0.0f; },
      [kept](const float& v) {
        if (kept) kept->SetHorizontalNormalizedPosition(v);
      },
      normalized, false, seconds);
}

// The setter must not be empty, since calling an empty std::function throws. What it captures has
// to stay valid while the tween can run; binding to a target ends the tween along with that
// target.
Tweens::ValuePtr<float> Tweens::Float(Object* target, float from, float to, float seconds,
                                      std::function<void(float)> setter) {
  auto tween = Make<float>(
      target, [from] { return from; }, [setter = std::move(setter)](const float& v) { setter(v); }, to, false, seconds);
  // Begin prefers this value, so the getter above only fills the constructor's parameter. Under a
  // linear ease, 0 to 100 over 2 seconds gives 25 after half a second.
  tween->From(from);
  return tween;
}

// The callback does not run inside this call, even for 0 seconds: it waits for the tween to be
// advanced. If the target is destroyed first, or the tween is killed without complete, it is
// dropped; killing with complete runs it early.
TweenPtr Tweens::DelayedCall(Object* target, float seconds, std::function<void()> callback) {
  auto tween = MakePooled<WaitTween>(target, seconds);
  // The callback takes the single completion slot, so a caller setting OnComplete on the result
  // would replace it.
  tween->SetEase(Ease::Linear).OnComplete(std::move(callback));
  TweenManager::Add(tween);
  return tween;
}

// Registered while still empty; the caller adds the items through the returned pointer before the
// manager advances it.
std::shared_ptr<Sequence> Tweens::NewSequence(Object* target) {
  auto sequence = MakePooled<Sequence>(target);
  TweenManager::Add(sequence);
  return sequence;
}

// Tweens inside a sequence are passed over; to stop them, give the id to the sequence. An empty id
// matches nothing.
int Tweens::Kill(const std::string& id, bool complete) { return TweenManager::Kill(id, complete); }
// Matches the exact object a tween was bound to: a Fade is found by its graphic, not by the game
// object. Null matches nothing, so tweens without a target are left running.
int Tweens::KillTarget(const Object* target, bool complete) { return TweenManager::KillTarget(target, complete); }
