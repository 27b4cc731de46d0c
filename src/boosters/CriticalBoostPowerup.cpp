/*
 * Supplies the critical boost's panel text, price curve and global flag; the base class calls
 * SetEffect with true on activation and with false when the period ends.
 */
#include "boosters/CriticalBoostPowerup.h"

#include "boosters/CriticalBoostUpgrader.h"
#include "core/DecimalText.h"
#include "core/SectionSettings.h"

std::string CriticalBoostPowerup::DescriptionAt(double value) const {
  return "+ <color=#31BE63>20%</color> critical chance in <color=#31BE63>" + DecimalText::ToGeneral(value) +
         "</color> secs";
}

std::unique_ptr<Upgrader> CriticalBoostPowerup::MakeUpgrader() const {
  return std::make_unique<CriticalBoostUpgrader>();
}

void CriticalBoostPowerup::SetEffect(bool on) { SectionSettings::criticalBoostActivate = on; }
