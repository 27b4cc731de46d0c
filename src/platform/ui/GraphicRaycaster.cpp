/*
 * Narrows the renderer's hits at a point to those on this object or below it, keeping the order
 * they came in.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UiRenderer.h"

std::vector<RaycastResult> GraphicRaycaster::Raycast(Vec2 canvasPoint) const {
  std::vector<RaycastResult> hits;
  for (const auto& hit : UiRenderer::RaycastAll(canvasPoint)) {
    for (const GameObject* o = hit.object; o; o = o->Parent()) {
      if (o == &Owner()) {
        hits.push_back(hit);
        break;
      }
    }
  }
  return hits;
}
