/*
 * Computes the easing curves and looks them up by Ease. An Out curve is its In curve turned
 * around, 1 - In(1 - t), and an InOut curve eases in up to t = 0.5 and out after it. Get and Name
 * read the same table, so a curve and its name stay paired.
 */
#include "platform/tween/Easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float S = Easing::BackOvershoot;

float Linear(float t) { return t; }
float InSine(float t) { return 1 - std::cos(t * Pi / 2); }
float OutSine(float t) { return std::sin(t * Pi / 2); }
float InOutSine(float t) { return -(std::cos(Pi * t) - 1) / 2; }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return -t * (t - 2); }
// Both halves give 0.5 at t = 0.5, so the curve does not jump where they meet.
float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t; }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
  const float u = t - 1;
  return u * u * u + 1;
}
float InOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1); }
float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) {
  const float u = t - 1;
  return 1 - u * u * u * u;
}
float InOutQuart(float t) {
  const float u = t - 1;
  return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
}
float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) {
  const float u = t - 1;
  return u * u * u * u * u + 1;
}
float InOutQuint(float t) {
  const float u = t - 1;
  return t < 0.5f ? 16 * t * t * t * t * t : 1 + 16 * u * u * u * u * u;
}
// The power is still about 0.001 at t = 0, so the start is pinned to exactly 0; OutExpo pins its
// end likewise.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float OutExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float InOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}
// Needs t within 0..1: beyond 1 the square root of a negative number gives NaN.
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float OutCirc(float t) {
  const float u = t - 1;
  return std::sqrt(1 - u * u);
}
float InOutCirc(float t) {
  return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
}
// Below 0 until t passes S / (S + 1), about 0.63: the pull back before the move.
float InBack(float t) { return t * t * ((S + 1) * t - S); }
float OutBack(float t) {
  const float u = t - 1;
  return u * u * ((S + 1) * u + S) + 1;
}
float InOutBack(float t) {
  // Each half is scaled down by 2; the larger s, about 2.59, keeps the dip near 0.1, as deep as
  // InBack's.
  constexpr float s = S * 1.525f;
  if (t < 0.5f) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
  const float u = 2 * t - 2;
  return (u * u * ((s + 1) * u + s) + 2) / 2;
}
// The sine makes a full wave every 0.3 of t while its size halves every 0.1. The formula would end
// near 1.0005, hence the pinned end.
float OutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * Pi / 3)) + 1;
}
float InElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * Pi / 3));
}
float InOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // With this factor the sine is -1 at t = 0.5, so both halves give 0.5 there.
  constexpr float c = 2 * Pi / 4.5f;
  return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                  : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
}
float OutBounce(float t) {
  // n is d * d, so the first arc reaches 1 exactly at t = 1 / d.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    // Measured from the middle of the arc, where the value dips to 0.75; it is back at 1 at both
    // ends. The later arcs work alike with shallower dips.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
// At t = 0.25 this reads OutBounce(0.5) = 0.765625 and gives about 0.117.
float InOutBounce(float t) { return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }

struct Entry {
  Easing::Function function;
  const char* name;
};

// The enum value is the index, so rows must keep the order of Ease, and a new curve needs its row
// at the same place.
constexpr std::array<Entry, static_cast<size_t>(Ease::Count)> Table{{
    {Linear, "Linear"},           {InSine, "InSine"},
    {OutSine, "OutSine"},         {InOutSine, "InOutSine"},
    {InQuad, "InQuad"},           {OutQuad, "OutQuad"},
    {InOutQuad, "InOutQuad"},     {InCubic, "InCubic"},
    {OutCubic, "OutCubic"},       {InOutCubic, "InOutCubic"},
    {InQuart, "InQuart"},         {OutQuart, "OutQuart"},
    {InOutQuart, "InOutQuart"},   {InQuint, "InQuint"},
    {OutQuint, "OutQuint"},       {InOutQuint, "InOutQuint"},
    {InExpo, "InExpo"},           {OutExpo, "OutExpo"},
    {InOutExpo, "InOutExpo"},     {InCirc, "InCirc"},
    {OutCirc, "OutCirc"},         {InOutCirc, "InOutCirc"},
    {InBack, "InBack"},           {OutBack, "OutBack"},
    {InOutBack, "InOutBack"},     {InElastic, "InElastic"},
    {OutElastic, "OutElastic"},   {InOutElastic, "InOutElastic"},
    {InBounce, "InBounce"},       {OutBounce, "OutBounce"},
    {InOutBounce, "InOutBounce"},
}};

}  // namespace

Easing::Function Easing::Get(Ease ease) {
  const auto index = static_cast<size_t>(ease);
  // Ease::Count and values outside the enum, negative ones included once cast to size_t, fall back
  // to Linear.
  return index < Table.size() ? Table[index].function : Linear;
}

const char* Easing::Name(Ease ease) {
  const auto index = static_cast<size_t>(ease);
  return index < Table.size() ? Table[index].name : "Linear";
}
