#pragma once
// The artifact catalogue: owns the artifacts for the whole run, binds their saved levels (which
// puts their modifiers in force before the first production), writes them back on every save,
// and commits each purchase with the relic balance that paid it.
#include <memory>
#include <vector>

#include "artifacts/AbstractArtifact.h"
#include "artifacts/ArtifactContext.h"
#include "artifacts/ArtifactResource.h"
#include "core/ArtifactStorage.h"

class EventBus;
class GameController;

class ArtifactManager {
 public:
  // The catalogue of the running game session; null before the start-up has made it.
  static ArtifactManager* Instance();

  // The shipped artifacts, woken up, with their saved records.
  static std::unique_ptr<ArtifactManager> Create(GameController& wallet, EventBus& events);
  ArtifactManager(std::unique_ptr<ArtifactResource> resource, GameController& wallet, EventBus& events);
  ~ArtifactManager();
  ArtifactManager(const ArtifactManager&) = delete;
  ArtifactManager& operator=(const ArtifactManager&) = delete;

  void Load();
  const std::vector<AbstractArtifact*>& Artifacts() const { return artifacts; }
  void Save();
  // A level bought is written with the relic balance that paid it, in one durable commit.
  void CommitUpgrade(AbstractArtifact& artifact);
  ArtifactStorage& Storage() { return *storage; }

 private:
  void RegisterAutomation();
  void UnregisterAutomation();

  std::unique_ptr<ArtifactResource> resource;
  std::unique_ptr<ArtifactStorage> storage;
  std::vector<AbstractArtifact*> artifacts;
  bool loaded = false;
  ArtifactContext context;
};
