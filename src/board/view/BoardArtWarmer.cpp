#include "board/view/BoardArtWarmer.h"

#include <algorithm>
#include <set>
#include <utility>

#include "board/BoardItem.h"
#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "economy/Tree.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

void BoardArtWarmer::Plan(GameObject& floorView, const std::vector<GameObject*>& boardObjects) {
  planned.clear();
  next = 0;
  AddImagesOf(floorView);
  for (GameObject* object : boardObjects)
    if (object) AddImagesOf(*object);
  GameObject* avatarObject = floorView.Find("avatar");
  treeImage = avatarObject ? avatarObject->GetComponent<Image>() : nullptr;
}

void BoardArtWarmer::PlanTrees(const BoardManager& board) {
  Image* avatar = treeImage.Get();
  if (!avatar) return;
  // Every floor alike: each kind of tree at each level once, however many floors show it.
  std::set<std::pair<const Tree*, int>> kinds;
  for (const auto& floor : board.BoardItems())
    for (const BoardItemSlot& slot : floor->Slots())
      if (!slot.Looked()) kinds.emplace(slot.GetPlantTree()->tree, slot.GetPlantTree()->CurrentLevel());
  for (const auto& [tree, level] : kinds) planned.push_back({avatar, tree->PlantTreeIcon(level)});
}

void BoardArtWarmer::AddImagesOf(GameObject& root) {
  for (Image* image : root.GetComponentsInChildren<Image>(true))
    if (!image->Sprite().empty()) planned.push_back({image, image->Sprite()});
}

bool BoardArtWarmer::Step() {
  Renderer* renderer = Renderer::Current();
  if (!renderer) return false;
  // Pictures made already (on screen, or the same picture twice) cost a look-up: go on to one
  // that is new.
  const size_t made = renderer->SpritesMade();
  while (next < planned.size()) {
    const Picture& picture = planned[next++];
    if (Image* image = picture.image.Get()) image->Prepare(picture.sprite);
    if (renderer->SpritesMade() != made) return next < planned.size();
  }
  planned.clear();
  planned.shrink_to_fit();
  next = 0;
  return false;
}
