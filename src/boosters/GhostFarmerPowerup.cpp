/*
 * Supplies the ghost farmer's panel text, price curve and effect, which the base class switches on
 * and off.
 */
#include "boosters/GhostFarmerPowerup.h"

#include "boosters/GhostFarmerUpgrader.h"
#include "core/DecimalText.h"
#include "core/SectionSettings.h"
#include "economy/Formula.h"

std::string GhostFarmerPowerup::DescriptionAt(double value) const {
  return "<color=#31BE63>X3</color> income in <color=#31BE63>" + DecimalText::ToGeneral(value) + "</color> secs";
}

std::unique_ptr<Upgrader> GhostFarmerPowerup::MakeUpgrader() const { return std::make_unique<GhostFarmerUpgrader>(); }

void GhostFarmerPowerup::SetEffect(bool on) {
  SectionSettings::ghostFarmerActivate = on;
  // The multiplier is assigned, not multiplied, so firing again during a period leaves it at 3.
  Formula::BoosterProduction = on ? 3.0 : 1.0;
}
