#pragma once
// Holds the tree type chosen in the shop while the board shows where it can be planted.
// The tab bar and the board view connect the hooks that close the tabs and show or hide the
// plant buttons.
#include <functional>
#include <memory>

#include "board/PlantTree.h"

class Tree;

class PlantManager {
 public:
  // The planting of the running game session; null when no game runs.
  static PlantManager* Instance();

  // The held planting; null (and logged) when nothing is held.
  std::shared_ptr<PlantTree> GetPlantTree() const;
  void SetPlantTree(std::shared_ptr<PlantTree> tree) { plantTree = std::move(tree); }
  bool IsHighlighting() const { return isHighlighting; }
  void IsHighlighting(bool value) { isHighlighting = value; }

  // Holds a new planting of the type (its next generation) and shows the plant buttons.
  void Highlight(Tree& tree);
  // Drops the held planting and hides the plant buttons; nothing when not highlighting.
  void Normal();
  void Plant() {}

  std::function<void()> closeTabBar;
  std::function<void()> highlightBoard;
  std::function<void()> normalBoard;

 private:
  std::shared_ptr<PlantTree> plantTree;
  bool isHighlighting = false;
};
