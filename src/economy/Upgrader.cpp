#include "economy/Upgrader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/log/Log.h"

Upgrader::Upgrader() {
  OnUpgraded.push_back([](Upgrader&) {});
}

void Upgrader::Wakeup() { currentLevel = 1; }

double Upgrader::GetCost() const { return currentLevel < maxLevel ? GetCost(currentLevel) : 0.0; }

double Upgrader::GetTotalCost(int total) const {
  // 64-bit so that a huge step count cannot wrap past the ceiling.
  int64_t end = std::min<int64_t>(maxLevel, static_cast<int64_t>(currentLevel) + total);
  double sum = 0.0;
  for (int64_t i = currentLevel; i < end; ++i) sum += GetCost(static_cast<int>(i));
  return sum;
}

bool Upgrader::CanUpgrade(double money, int totalLevels) const {
  const double cost = GetTotalCost(totalLevels);
  // A price that is not a finite number is out of reach whatever the balance.
  return currentLevel < maxLevel && std::isfinite(cost) && money >= cost;
}

int Upgrader::GetMaxLevelsCanUpgrade(double money) const {
  if (currentLevel >= maxLevel) return 0;
  int count = 0;
  double sum = 0.0;
  while (true) {
    sum += GetCost(currentLevel + count);
    if (!std::isfinite(sum) || sum > money) return count;
    ++count;
    if (currentLevel + count >= maxLevel) return count;
  }
}

double Upgrader::Upgrade() {
  if (currentLevel >= maxLevel) return 0.0;
  double price = GetCost(currentLevel);
  ++currentLevel;
  NotifyUpgraded();
  return price;
}

double Upgrader::Upgrade(int total) {
  double price = GetTotalCost(total);
  // A negative total takes no steps; it never lowers the level.
  currentLevel = static_cast<int>(std::min<int64_t>(maxLevel, static_cast<int64_t>(currentLevel) + std::max(total, 0)));
  NotifyUpgraded();
  return price;
}

void Upgrader::Reset() {
  currentLevel = 0;
  NotifyUpgraded();
}

std::shared_ptr<AbstractPersistentData> Upgrader::GetPersistentData() {
  auto record = std::make_shared<PersistentData>();
  FillRecord(*record);
  return record;
}

void Upgrader::BindPersistentData(std::shared_ptr<AbstractPersistentData> data) {
  BindLevel(*AbstractPersistentData::Cast<PersistentData>(data));
}

void Upgrader::BindLevel(const PersistentData& record) {
  currentLevel = std::clamp(record.currentLevel, 0, maxLevel);
  if (currentLevel != record.currentLevel)
    Log::Error("Upgrader: stored level {} is out of range; read as {}", record.currentLevel, currentLevel);
}

void Upgrader::NotifyUpgraded() {
  // A copy: a handler may add or remove handlers.
  std::vector<Handler> handlers = OnUpgraded;
  for (auto& handler : handlers) handler(*this);
}
