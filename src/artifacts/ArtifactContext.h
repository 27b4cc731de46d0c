#pragma once
// What an artifact reaches while it lives in its catalogue: the wallet that pays in relics, the
// bus that announces the coin balance after a discount changes, and the catalogue that commits a
// purchase.
class ArtifactManager;
class EventBus;
class GameController;

struct ArtifactContext {
  GameController* wallet = nullptr;
  EventBus* events = nullptr;
  ArtifactManager* catalogue = nullptr;
};
