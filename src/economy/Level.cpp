/*
 * Computes a level's oxygen target and fills its meter, capping each addition at that target.
 */
#include "economy/Level.h"

#include <algorithm>
#include <cmath>

double Level::TargetFor(int index) { return std::pow(static_cast<double>(index), 1.75) * 500.0; }

float Level::PercentOxigen() const { return static_cast<float>(currentOxigen / MaxOxigen()); }

void Level::AdditiveOxigen(double oxigen) {
  if (!CanAddOxigen()) return;
  currentOxigen = std::min(currentOxigen + oxigen, MaxOxigen());
}
