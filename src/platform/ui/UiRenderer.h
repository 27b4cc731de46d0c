#pragma once
// Draws every canvas and hit-tests them. Canvases that sort on their own are taken in order of
// layer, then order, then hierarchy; within one, objects in hierarchy order (later siblings on
// top), each object's graphics before its children. Masks clip their children, canvas groups
// fade theirs. Raycasts walk the same order front to back over raycast-target graphics; a canvas
// that sorts on its own inside another is hit only when its object has a GraphicRaycaster.
// The canvases and their drawing lists are kept between frames and worked out again only when the
// scene's shape changes (GameObject::StructureVersion); inactive objects and disabled components
// stay listed and are skipped as the list is walked, so showing or hiding one keeps the lists.
// Under a mask, a graphic whose bounds miss the
// clip is not drawn, and an object whose rectangle, grown by its own size on every side, misses
// the clip is skipped with everything below it.
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/ui/RaycastResult.h"

class Canvas;
class Renderer;

class UiRenderer {
 public:
  // The Draw hook: draws into Renderer::Current(), if any.
  static void DrawAll();
  static void Draw(Renderer& renderer);
  // Every raycast-target graphic under the canvas point, front-most first.
  static std::vector<RaycastResult> RaycastAll(Vec2 canvasPoint);
  // Canvases that sort on their own, in drawing order (back first).
  static std::vector<Canvas*> SortedCanvases();
  // Graphics drawn in the last frame (a measure for tests and benchmarks).
  static int LastDrawCount();
  // Graphics and subtrees left out of the last frame because a mask clips them whole.
  static int LastCulledCount();
};
