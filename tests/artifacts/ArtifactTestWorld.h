#pragma once
// A game world with the booster and artifact catalogues, in the start-up's order.
#include "artifacts/AbstractArtifact.h"
#include "artifacts/ArtifactManager.h"
#include "boosters/BoosterTestWorld.h"

class ArtifactTestWorld : public BoosterTestWorld {
 protected:
  enum Index { AllGold = 0, Critical = 1, ReduceBooster = 2, ReduceTree = 3 };

  void SetUp() override {
    BoosterTestWorld::SetUp();
    session->CreateArtifactCatalogue();
  }
  // A new session on the same store, with its tree, booster and artifact catalogues.
  void RestartWithArtifacts() {
    RestartWithBoosters();
    session->CreateArtifactCatalogue();
  }
  ArtifactManager& Artifacts() { return *session->Artifacts(); }
  AbstractArtifact& Artifact(int index) { return *Artifacts().Artifacts()[index]; }
  void GiveRelics(double relics) { controller->AddRelics(relics); }
  // Buys `levels` levels of an artifact with relics given for them.
  void Buy(int index, int levels) {
    for (int i = 0; i < levels; ++i) {
      GiveRelics(Artifact(index).upgrader.GetCost());
      Artifact(index).Upgrade();
    }
  }
};
