/*
 * Keeps a held planting and a highlighting flag: Highlight sets both, Normal clears both, and
 * hooks left unset are skipped.
 */
#include "board/PlantManager.h"

#include "economy/Tree.h"
#include "platform/log/Log.h"

std::shared_ptr<PlantTree> PlantManager::GetPlantTree() const {
  if (!plantTree) Log::Error("Plant Tree Null");
  return plantTree;
}

void PlantManager::Highlight(Tree& tree) {
  plantTree = std::make_shared<PlantTree>(&tree, tree.upgrader.seed + 1);
  if (closeTabBar) closeTabBar();
  if (highlightBoard) highlightBoard();
  isHighlighting = true;
}

void PlantManager::Normal() {
  // A planting given through SetPlantTree alone, without the flag, stays held here.
  if (!isHighlighting) return;
  plantTree.reset();
  if (normalBoard) normalBoard();
  isHighlighting = false;
}
