#pragma once
// The easing of a turn: keys (time, value) on 0..1, read by linear interpolation between them.
// Without keys it is the straight line.
#include <utility>
#include <vector>

class SpinCurve {
 public:
  SpinCurve() = default;
  explicit SpinCurve(std::vector<std::pair<float, float>> keys);
  float Evaluate(float t) const;
  bool Empty() const { return keys.empty(); }

 private:
  std::vector<std::pair<float, float>> keys;  // sorted by time
};
