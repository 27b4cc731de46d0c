#include "boosters/GoldRainPowerup.h"

#include "boosters/GoldRainUpgrader.h"
#include "core/DecimalText.h"
#include "core/SectionSettings.h"

std::string GoldRainPowerup::Description() const {
  return "<color=#31BE63>10</color> tap/secs in <color=#31BE63>" + DecimalText::ToGeneral(GetCurrentValue()) +
         "</color> secs";
}

std::unique_ptr<Upgrader> GoldRainPowerup::MakeUpgrader() const { return std::make_unique<GoldRainUpgrader>(); }

void GoldRainPowerup::SetEffect(bool on) { SectionSettings::goldRainActivate = on; }
