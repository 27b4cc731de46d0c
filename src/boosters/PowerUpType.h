#pragma once
// The three boosters fired from the bar; the bar buttons, activation bars and particle effects
// find their booster by it. The scarecrow has none.
enum class PowerUpType { GoldRain = 0, GhostFarmer = 1, CriticalBoost = 2 };
