#pragma once
// A tween of one value reached through a getter and a setter: absolute (to a value) or relative
// (by an amount); the start is read when the tween begins, unless given with From.
#include <functional>
#include <optional>

#include "platform/math/Vec2.h"
#include "platform/render/Color.h"
#include "platform/tween/Tween.h"

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Color LerpValue(const Color& a, const Color& b, float t) {
  return {LerpValue(a.r, b.r, t), LerpValue(a.g, b.g, t), LerpValue(a.b, b.b, t), LerpValue(a.a, b.a, t)};
}

inline float AddValue(float a, float b) { return a + b; }
inline Vec2 AddValue(Vec2 a, Vec2 b) { return a + b; }
inline Color AddValue(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

template <class T>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  ValueTween(Object* target, Getter getter, Setter setter, T endOrAmount, bool relative, float duration)
      : Tween(duration, target), getter(std::move(getter)), setter(std::move(setter)), amount(endOrAmount),
        relative(relative) {}

  // Starts from this value instead of the current one.
  ValueTween& From(T value) {
    from = value;
    return *this;
  }
  T StartValue() const { return start; }
  T EndValue() const { return end; }

 protected:
  void Begin() override {
    start = from ? *from : getter();
    end = relative ? AddValue(start, amount) : amount;
  }
  void Apply(float eased) override { setter(LerpValue(start, end, eased)); }

 private:
  Getter getter;
  Setter setter;
  T amount;
  bool relative;
  std::optional<T> from;
  T start{}, end{};
};
