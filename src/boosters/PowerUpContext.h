#pragma once
// What the boosters of one catalogue reach: the wallet that pays their upgrades, the bus they
// announce on, and the screen while its booster views live (null otherwise).
class EventBus;
class GameController;
class IPowerUpViews;

struct PowerUpContext {
  GameController* wallet = nullptr;
  EventBus* events = nullptr;
  IPowerUpViews* views = nullptr;
};
