#pragma once
// What the boosters of one catalogue reach: the wallet that pays their upgrades, the bus they
// announce on, the catalogue that stores them, and the screen while its booster views live (null
// otherwise).
class EventBus;
class GameController;
class IPowerUpViews;
class PowerUpManager;

struct PowerUpContext {
  GameController* wallet = nullptr;
  EventBus* events = nullptr;
  IPowerUpViews* views = nullptr;
  PowerUpManager* catalogue = nullptr;
};
