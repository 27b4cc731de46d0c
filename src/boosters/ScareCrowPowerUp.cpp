#include "boosters/ScareCrowPowerUp.h"

#include <cmath>

#include "board/BoardManager.h"
#include "boosters/ScareCrowUpgrader.h"
#include "core/StringExtension.h"

std::string ScareCrowPowerUp::DescriptionAt(double value) const {
  return "<color=#31BE63>" + StringExtension::ToCurrency(value) + "</color> nutries per secs while are away";
}

double ScareCrowPowerUp::ValueFor(double totalBaseDps, int n) {
  // Divided rather than multiplied by 0.01, so that a whole percentage never rounds up past itself.
  return std::ceil(totalBaseDps * (3.0 * n + 5.0) / 100.0);
}

double ScareCrowPowerUp::GetValue(int n) const {
  BoardManager* board = BoardManager::Instance();
  return ValueFor(board ? board->TotalPlantTreeDps() : 0.0, n);
}

std::unique_ptr<Upgrader> ScareCrowPowerUp::MakeUpgrader() const { return std::make_unique<ScareCrowUpgrader>(); }
