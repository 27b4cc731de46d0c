#pragma once
// The one seedable random source of the game.
#include <cstdint>
#include <random>

class Random {
 public:
  static void Seed(uint64_t seed) { Engine().seed(seed); }
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static float Value() { return Range(0.0f, 1.0f); }  // [0, 1]

  static std::mt19937_64& Engine();
};
