#pragma once
// The graphics of one slot that a floor's culling switches, with the tree view that owns them.
class GameObject;
class PlantTreeView;

class UIOptimizeContainerGroup {
 public:
  GameObject* container = nullptr;
  PlantTreeView* plantTreeView = nullptr;
};
