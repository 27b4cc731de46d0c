/*
 * Supplies gold rain's panel text, price curve and flag. The flag alone starts no tapping on
 * screen; the base class asks the views for that separately.
 */
#include "boosters/GoldRainPowerup.h"

#include "boosters/GoldRainUpgrader.h"
#include "core/DecimalText.h"
#include "core/SectionSettings.h"

std::string GoldRainPowerup::DescriptionAt(double value) const {
  return "<color=#31BE63>10</color> tap/secs in <color=#31BE63>" + DecimalText::ToGeneral(value) + "</color> secs";
}

std::unique_ptr<Upgrader> GoldRainPowerup::MakeUpgrader() const { return std::make_unique<GoldRainUpgrader>(); }

void GoldRainPowerup::SetEffect(bool on) { SectionSettings::goldRainActivate = on; }
