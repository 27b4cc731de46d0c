/*
 * Both ranges draw from one shared engine, seeded from std::random_device on first use.
 */
#include "platform/random/Random.h"

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  const double unit = std::generate_canonical<double, 53>(Engine());
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}
