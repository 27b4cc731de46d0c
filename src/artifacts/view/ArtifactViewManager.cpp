/*
 * Hands the catalogue's artifacts to the panel's rows by position, in Start rather than Awake
 * because the row list is filled after the component is added.
 */
#include "artifacts/view/ArtifactViewManager.h"

#include "artifacts/ArtifactManager.h"
#include "artifacts/view/ArtifactItemView.h"

void ArtifactViewManager::Awake() { BindInstance(this); }

void ArtifactViewManager::Start() { Init(); }

void ArtifactViewManager::OnDestroy() { UnbindInstance(this); }

void ArtifactViewManager::Init() {
  ArtifactManager* catalogue = ArtifactManager::Instance();
  if (!catalogue || catalogue->Artifacts().empty()) return;
  const auto& artifacts = catalogue->Artifacts();
  // Stops at the shorter list: with three artifacts, a fourth row gets no Init.
  for (size_t i = 0; i < listArtifactItemViews.size() && i < artifacts.size(); ++i)
    if (ArtifactItemView* row = listArtifactItemViews[i].Get()) row->Init(artifacts[i]);
}
