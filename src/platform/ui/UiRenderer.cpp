#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Mask.h"

namespace {

int drawCount = 0;

Canvas* EnabledCanvas(const GameObject* object) {
  auto* canvas = object->GetComponent<Canvas>();
  return canvas && canvas->Enabled() ? canvas : nullptr;
}

void CollectCanvases(GameObject* object, bool underCanvas, std::vector<Canvas*>& out) {
  if (!object->ActiveSelf() || object->IsDestroying()) return;
  if (Canvas* canvas = EnabledCanvas(object)) {
    if (!underCanvas || canvas->OverrideSorting()) out.push_back(canvas);
    underCanvas = true;
  }
  for (size_t i = 0; i < object->ChildCount(); ++i) CollectCanvases(object->Child(i), underCanvas, out);
}

// Walks a sorting canvas' objects in drawing order, skipping canvases that sort on their own.
// Calls `visit(graphic, alpha, clip)` for every enabled graphic; masks narrow `clip`.
struct Walk {
  bool hasClip = false;
  Rect clip;
};

template <class Visit, class EnterMask, class LeaveMask>
void WalkCanvas(GameObject* object, bool isRoot, float alpha, bool raycastsAllowed, Walk walk, Visit& visit,
                EnterMask& enterMask, LeaveMask& leaveMask) {
  if (!object->ActiveSelf() || object->IsDestroying()) return;
  if (!isRoot) {
    if (Canvas* canvas = EnabledCanvas(object); canvas && canvas->OverrideSorting()) return;
  }
  // One pass sorts the components out; the graphics draw after it, under the group's opacity.
  Mask* mask = nullptr;
  Graphic* graphics[4];
  size_t graphicCount = 0;
  std::vector<Graphic*> moreGraphics;
  for (size_t i = 0; i < object->ComponentCount(); ++i) {
    Component* component = object->ComponentAt(i);
    if (!component->Enabled() || component->IsDestroying()) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(component)) {
      if (graphicCount < 4) graphics[graphicCount++] = graphic;
      else moreGraphics.push_back(graphic);
    } else if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
      alpha *= group->Alpha();
      raycastsAllowed = raycastsAllowed && group->BlocksRaycasts();
    } else if (auto* m = dynamic_cast<Mask*>(component)) {
      mask = m;
    }
  }
  for (size_t i = 0; i < graphicCount; ++i) visit(*graphics[i], alpha, raycastsAllowed, walk);
  for (Graphic* graphic : moreGraphics) visit(*graphic, alpha, raycastsAllowed, walk);
  if (mask) {
    const Rect rect = mask->ClipRect();
    walk.clip = walk.hasClip ? Rect::Intersect(walk.clip, rect) : rect;
    walk.hasClip = true;
    enterMask(walk.clip);
  }
  for (size_t i = 0; i < object->ChildCount(); ++i)
    WalkCanvas(object->Child(i), false, alpha, raycastsAllowed, walk, visit, enterMask, leaveMask);
  if (mask) leaveMask();
}

bool RaycastsAllowedAbove(const GameObject* object) {
  return !object->Parent() || CanvasGroup::AllowsRaycasts(object->Parent());
}

SDL_Rect ClipPixels(Renderer& renderer, const Rect& canvasRect) {
  const SDL_FPoint a = renderer.CanvasToPixels(canvasRect.x, canvasRect.y + canvasRect.height);
  const SDL_FPoint b = renderer.CanvasToPixels(canvasRect.x + canvasRect.width, canvasRect.y);
  const int x0 = static_cast<int>(std::floor(a.x + 0.5f)), y0 = static_cast<int>(std::floor(a.y + 0.5f));
  const int x1 = static_cast<int>(std::floor(b.x + 0.5f)), y1 = static_cast<int>(std::floor(b.y + 0.5f));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

std::vector<Canvas*> UiRenderer::SortedCanvases() {
  std::vector<Canvas*> canvases;
  for (GameObject* root : SceneManager::Roots()) CollectCanvases(root, false, canvases);
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->Layer() != b->Layer()) return a->Layer() < b->Layer();
    return a->Order() < b->Order();
  });
  return canvases;
}

void UiRenderer::DrawAll() {
  if (Renderer* renderer = Renderer::Current()) Draw(*renderer);
}

void UiRenderer::Draw(Renderer& renderer) {
  drawCount = 0;
  auto visit = [&renderer](Graphic& graphic, float alpha, bool, const Walk&) {
    UiDrawContext context{renderer, alpha};
    graphic.Draw(context);
    ++drawCount;
  };
  auto enterMask = [&renderer](const Rect& clip) { renderer.PushClip(ClipPixels(renderer, clip)); };
  auto leaveMask = [&renderer] { renderer.PopClip(); };
  for (Canvas* canvas : SortedCanvases()) {
    GameObject& root = canvas->Owner();
    const float alpha = root.Parent() ? CanvasGroup::InheritedAlpha(root.Parent()) : 1.0f;
    WalkCanvas(&root, true, alpha, true, Walk{}, visit, enterMask, leaveMask);
  }
}

std::vector<RaycastResult> UiRenderer::RaycastAll(Vec2 point) {
  std::vector<RaycastResult> hits;
  for (Canvas* canvas : SortedCanvases()) {
    GameObject& root = canvas->Owner();
    // A canvas sorting on its own inside another takes touches only with a raycaster of its own:
    // a piece lifted just to be seen lets touches through to what lies below it.
    if (!canvas->IsRootCanvas()) {
      auto* raycaster = root.GetComponent<GraphicRaycaster>();
      if (!raycaster || !raycaster->Enabled()) continue;
    }
    auto visit = [&hits, point, canvas](Graphic& graphic, float, bool raycastsAllowed, const Walk& walk) {
      if (!raycastsAllowed || !graphic.RaycastTarget()) return;
      if (walk.hasClip && !walk.clip.Contains(point)) return;
      if (graphic.HitTest(point)) hits.push_back({&graphic.Owner(), &graphic, canvas});
    };
    auto enterMask = [](const Rect&) {};
    auto leaveMask = [] {};
    WalkCanvas(&root, true, 1.0f, RaycastsAllowedAbove(&root), Walk{}, visit, enterMask, leaveMask);
  }
  std::reverse(hits.begin(), hits.end());
  return hits;
}

int UiRenderer::LastDrawCount() { return drawCount; }
