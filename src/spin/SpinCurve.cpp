/*
 * Makes a piecewise linear function from keys: the constructor sorts them once, and Evaluate
 * depends on that order for its binary search.
 */
#include "spin/SpinCurve.h"

#include <algorithm>

SpinCurve::SpinCurve(std::vector<std::pair<float, float>> keys) : keys(std::move(keys)) {
  std::stable_sort(this->keys.begin(), this->keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

float SpinCurve::Evaluate(float t) const {
  if (keys.empty()) return std::clamp(t, 0.0f, 1.0f);
  // Outside the keys the end values hold. Past these two checks the search finds a key with
  // another before it, so `after - 1` stays in range.
  if (t <= keys.front().first) return keys.front().second;
  if (t >= keys.back().first) return keys.back().second;
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), t, [](float x, const auto& key) { return x < key.first; });
  const auto& [t1, v1] = *after;
  const auto& [t0, v0] = *(after - 1);
  if (t1 <= t0) return v1;
  // With keys (0, 0) and (0.5, 0.8), t = 0.25 gives 0 + 0.8 * 0.25 / 0.5 = 0.4.
  return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
}
