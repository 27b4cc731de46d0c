/*
 * Adds each step's share of amount to the current value: eased going from 0.25 to 0.5 adds a
 * quarter.
 */
#include "platform/tween/BlendMoveTween.h"

BlendMoveTween::BlendMoveTween(Object* target, Getter getter, Setter setter, Vec2 amount, float duration)
    : Tween(duration, target), getter(std::move(getter)), setter(std::move(setter)), amount(amount) {}

void BlendMoveTween::Apply(float eased) {
  setter(getter() + amount * (eased - applied));
  applied = eased;
}
