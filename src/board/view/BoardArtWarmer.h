#pragma once
// Rasterises the board's art before it scrolls into view: the pictures of every tree planted on
// the board (all floors, not only those with views), the fillers and the parts of a floor that are
// hidden at first (the lock and its plate). One picture a frame, so the start pays nothing and
// no frame pays more than one picture; the first scroll over the board then only draws.
#include <string>
#include <vector>

#include "platform/scene/Handle.h"

class BoardManager;
class GameObject;
class Image;

class BoardArtWarmer {
 public:
  // Lists what `floorView` (any floor's view: its tree picture's size is every floor's) and the
  // board's other objects under `boardObjects` show.
  void Plan(GameObject& floorView, const std::vector<GameObject*>& boardObjects);
  // Adds the tree pictures of `board`, after those of Plan: a pass over every planted tree, made
  // from the second frame so that the first does not wait on it.
  void PlanTrees(const BoardManager& board);
  // Rasterises the next picture; false once every one is done.
  bool Step();
  size_t Left() const { return planned.size() - next; }

 private:
  struct Picture {
    Handle<Image> image;  // drawn at this image's size
    std::string sprite;
  };
  void AddImagesOf(GameObject& root);

  std::vector<Picture> planned;
  Handle<Image> treeImage;  // the floor view's tree picture, whose size every tree picture takes
  size_t next = 0;
};
