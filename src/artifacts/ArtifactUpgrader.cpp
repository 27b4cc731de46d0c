/*
 * Prices a purchase: x = 10 and y = 2 at level 2 cost 90.
 */
#include "artifacts/ArtifactUpgrader.h"

#include <cmath>

#include "economy/Formula.h"

double ArtifactUpgrader::GetCost(int n) const { return Formula::Round(x * std::pow(n + 1.0, y)); }
