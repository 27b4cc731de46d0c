#pragma once
// Move mode and the drag of one tree in it. While a tree is dragged, every grown tree the finger
// passes over moves at once into the slot that is free at that moment; on release the dragged
// tree lands in the slot of the last tree it displaced, or goes back to its own. Each displacement
// is one move of the board (the two trees trade slots, saved at once), so the board always holds
// where every tree would be if the finger were lifted now, each tree once. Near the board's
// top or bottom edge the board scrolls, so a tree can be taken to any floor. Positions are canvas
// points (the world of the interface).
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "session/SessionInstance.h"

class BoardItemSlotView;
class GraphicRaycaster;
class PlantTree;
class PlantTreeView;
struct RaycastResult;

class PlantTreeMover : public Component, public SessionInstance<PlantTreeMover> {
 public:
  // Within this distance of the board's top or bottom edge a drag scrolls the board, faster the
  // nearer the edge, up to EdgeScrollSpeed canvas units a second.
  static constexpr float EdgeBand = 160;
  static constexpr float EdgeScrollSpeed = 1500;

  void Activate();
  void Deactivate();
  bool IsMover() const { return isMover; }

  void BeginDrag(PlantTree* plantTree, Vec2 position);
  void Drag(PlantTreeView* view, Vec2 position);
  void EndDrag(PlantTreeView* view);
  void EndDradWhenSellTree();
  bool Dragging() const { return draggingPlantTree != nullptr; }

  bool isMover = true;
  GraphicRaycaster* raycaster = nullptr;
  PlantTree* draggingPlantTree = nullptr;
  PlantTreeView* replacingPlantTreeView = nullptr;
  PlantTreeView* initialPlantTreeView = nullptr;
  Vec2 initialDragPos;
  Vec2 initialPos;
  BoardItemSlotView* lastTransform = nullptr;
  BoardItemSlotView* currentTransform = nullptr;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Follow(PlantTreeView& view, Vec2 position);
  void HoverTest(PlantTreeView& view, Vec2 position);
  PlantTreeView* Replacement(const RaycastResult& hit) const;
  void Displace(PlantTreeView& view, PlantTreeView& replacement);
  // Scrolls the board when the finger is near its edge; true when it moved.
  bool ScrollNearEdge();
  void ResetDrag();

  Vec2 lastPosition;
};
