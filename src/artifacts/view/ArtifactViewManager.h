#pragma once
// The artifact panel: its rows in the order of the artifact catalogue, given their artifacts
// when the panel starts.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "session/SessionInstance.h"

class ArtifactItemView;

class ArtifactViewManager : public Component, public SessionInstance<ArtifactViewManager> {
 public:
  std::vector<Handle<ArtifactItemView>> listArtifactItemViews;

  void Init();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
