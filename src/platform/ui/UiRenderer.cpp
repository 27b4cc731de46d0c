#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
int culledCount = 0;

// One sorting canvas flattened in drawing order. Every object opens a step that spans its
// subtree (`end` is the index after it); its groups, graphics and mask follow, then its children.
struct Step {
  enum class Kind : uint8_t { Object, Group, Graphic, Mask };
  Kind kind;
  uint32_t end = 0;  // Object: one past its subtree
  GameObject* object = nullptr;
  Component* component = nullptr;
};

struct SortingCanvas {
  Canvas* canvas = nullptr;
  std::vector<Step> steps;
};

// The canvases and their lists, worked out again only when the hierarchy changed.
struct DrawLists {
  uint64_t version = 0;
  std::vector<SortingCanvas> canvases;
  size_t used = 0;  // canvases in use; the rest keep their buffers for the next change
};

DrawLists& Lists() {
  static DrawLists lists;
  return lists;
}

Canvas* EnabledCanvas(const GameObject* object) {
  auto* canvas = object->GetComponent<Canvas>();
  return canvas && canvas->Enabled() ? canvas : nullptr;
}

SortingCanvas& NextCanvas(DrawLists& lists, Canvas* canvas) {
  if (lists.used == lists.canvases.size()) lists.canvases.emplace_back();
  SortingCanvas& entry = lists.canvases[lists.used++];
  entry.canvas = canvas;
  entry.steps.clear();
  return entry;
}

void FlattenCanvas(GameObject* object, bool isRoot, std::vector<Step>& steps, DrawLists& lists);

// Canvases found outside any canvas sort on their own; so do those below one that override sorting.
// Inactive objects and disabled components are listed too and skipped as the list is walked, so
// showing and hiding one (pooled effects) keeps the list.
void CollectCanvases(GameObject* object, DrawLists& lists) {
  if (object->IsDestroying()) return;
  if (Canvas* canvas = EnabledCanvas(object)) {
    // The entry may move while the canvas is flattened (nested canvases add entries).
    const size_t index = lists.used;
    NextCanvas(lists, canvas);
    std::vector<Step> steps;
    steps.swap(lists.canvases[index].steps);
    FlattenCanvas(object, true, steps, lists);
    steps.swap(lists.canvases[index].steps);
    return;
  }
  for (size_t i = 0; i < object->ChildCount(); ++i) CollectCanvases(object->Child(i), lists);
}

void FlattenCanvas(GameObject* object, bool isRoot, std::vector<Step>& steps, DrawLists& lists) {
  if (object->IsDestroying()) return;
  // One pass sorts the components out (one cast for a graphic, the most common kind).
  Canvas* canvas = nullptr;
  Component* mask = nullptr;
  Component* groups[2];
  Component* graphics[6];
  size_t groupCount = 0, graphicCount = 0;
  std::vector<Component*> moreGroups, moreGraphics;  // past the fixed room: rare
  for (size_t i = 0; i < object->ComponentCount(); ++i) {
    Component* component = object->ComponentAt(i);
    if (component->IsDestroying()) continue;
    if (dynamic_cast<Graphic*>(component)) {
      if (graphicCount < std::size(graphics)) graphics[graphicCount++] = component;
      else moreGraphics.push_back(component);
    } else if (auto* found = canvas ? nullptr : dynamic_cast<Canvas*>(component)) {
      canvas = found;  // the first, enabled or not, as GetComponent finds it
    } else if (dynamic_cast<CanvasGroup*>(component)) {
      if (groupCount < std::size(groups)) groups[groupCount++] = component;
      else moreGroups.push_back(component);
    } else if (dynamic_cast<Mask*>(component)) {
      mask = component;
    }
  }
  if (!isRoot && canvas && canvas->Enabled() && canvas->OverrideSorting()) {
    CollectCanvases(object, lists);
    return;
  }
  const size_t open = steps.size();
  steps.push_back({Step::Kind::Object, 0, object, nullptr});
  // Groups set the opacity before the object's graphics draw.
  for (size_t i = 0; i < groupCount; ++i) steps.push_back({Step::Kind::Group, 0, object, groups[i]});
  for (Component* group : moreGroups) steps.push_back({Step::Kind::Group, 0, object, group});
  for (size_t i = 0; i < graphicCount; ++i) steps.push_back({Step::Kind::Graphic, 0, object, graphics[i]});
  for (Component* graphic : moreGraphics) steps.push_back({Step::Kind::Graphic, 0, object, graphic});
  if (mask) steps.push_back({Step::Kind::Mask, 0, object, mask});
  for (size_t i = 0; i < object->ChildCount(); ++i) FlattenCanvas(object->Child(i), false, steps, lists);
  steps[open].end = static_cast<uint32_t>(steps.size());
}

void Refresh() {
  DrawLists& lists = Lists();
  if (lists.version == GameObject::StructureVersion()) return;
  lists.used = 0;
  for (GameObject* root : SceneManager::Roots()) CollectCanvases(root, lists);
  std::stable_sort(lists.canvases.begin(), lists.canvases.begin() + static_cast<std::ptrdiff_t>(lists.used),
                   [](const SortingCanvas& a, const SortingCanvas& b) {
                     if (a.canvas->Layer() != b.canvas->Layer()) return a.canvas->Layer() < b.canvas->Layer();
                     return a.canvas->Order() < b.canvas->Order();
                   });
  lists.version = GameObject::StructureVersion();
}

// The state a subtree inherits: opacity, whether it takes touches, and the clip of masks above.
struct Frame {
  uint32_t end;
  float alpha;
  bool raycastsAllowed;
  bool hasClip;
  bool pushedClip;
  Rect clip;
};

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Under a mask, an object lying wholly outside the clip is skipped with everything below it.
// Children may reach past their parent's rectangle (a tree above its slot), so the test uses the
// rectangle grown by its own size on every side; objects without an area are always entered.
bool SubtreeOutside(const GameObject& object, const Rect& clip) {
  const Rect own = object.Transform().WorldRect();
  if (own.width <= 0 || own.height <= 0) return false;
  const Rect reach{own.x - own.width, own.y - own.height, own.width * 3, own.height * 3};
  return !Overlaps(reach, clip);
}

bool GraphicOutside(const Graphic& graphic, const Rect& clip) {
  Rect bounds;
  return graphic.DrawBounds(bounds) && !Overlaps(bounds, clip);
}

// Walks one sorting canvas' list; `visit(graphic, alpha, raycastsAllowed, hasClip, clip)`.
// `onMask(clip)` / `onMaskEnd()` bracket what a mask clips.
template <class Visit, class EnterMask, class LeaveMask>
void WalkCanvas(const std::vector<Step>& steps, float alpha, bool raycastsAllowed, Visit& visit, EnterMask& enterMask,
                LeaveMask& leaveMask) {
  static std::vector<Frame> frames;  // reused: a steady frame allocates nothing
  frames.clear();
  const Frame outer{static_cast<uint32_t>(steps.size()), alpha, raycastsAllowed, false, false, Rect{}};
  frames.push_back(outer);
  const uint32_t count = static_cast<uint32_t>(steps.size());
  for (uint32_t i = 0; i < count; ++i) {
    while (frames.size() > 1 && i >= frames.back().end) {
      if (frames.back().pushedClip) leaveMask();
      frames.pop_back();
    }
    const Step& step = steps[i];
    switch (step.kind) {
      case Step::Kind::Object: {
        const Frame& parent = frames.back();
        if (!step.object->ActiveSelf()) {
          i = step.end - 1;
          break;
        }
        if (parent.hasClip && SubtreeOutside(*step.object, parent.clip)) {
          culledCount += 1;
          i = step.end - 1;
          break;
        }
        Frame frame = parent;
        frame.end = step.end;
        frame.pushedClip = false;
        frames.push_back(frame);
        break;
      }
      case Step::Kind::Group: {
        auto* group = static_cast<CanvasGroup*>(step.component);
        if (!group->Enabled()) break;
        frames.back().alpha *= group->Alpha();
        frames.back().raycastsAllowed = frames.back().raycastsAllowed && group->BlocksRaycasts();
        break;
      }
      case Step::Kind::Graphic: {
        auto& graphic = *static_cast<Graphic*>(step.component);
        if (!graphic.Enabled()) break;
        const Frame& frame = frames.back();
        if (frame.hasClip && GraphicOutside(graphic, frame.clip)) {
          culledCount += 1;
          break;
        }
        visit(graphic, frame.alpha, frame.raycastsAllowed, frame.hasClip, frame.clip);
        break;
      }
      case Step::Kind::Mask: {
        if (!step.component->Enabled()) break;
        Frame& frame = frames.back();
        const Rect rect = static_cast<Mask*>(step.component)->ClipRect();
        frame.clip = frame.hasClip ? Rect::Intersect(frame.clip, rect) : rect;
        frame.hasClip = true;
        frame.pushedClip = true;
        enterMask(frame.clip);
        break;
      }
    }
  }
  while (frames.size() > 1) {
    if (frames.back().pushedClip) leaveMask();
    frames.pop_back();
  }
}

bool RaycastsAllowedAbove(const GameObject* object) {
  return !object->Parent() || CanvasGroup::AllowsRaycasts(object->Parent());
}

// A listed canvas draws while its object is active and it is enabled.
bool Shown(const SortingCanvas& entry) { return entry.canvas->Enabled() && entry.canvas->Owner().ActiveInHierarchy(); }

SDL_Rect ClipPixels(Renderer& renderer, const Rect& canvasRect) {
  const SDL_FPoint a = renderer.CanvasToPixels(canvasRect.x, canvasRect.y + canvasRect.height);
  const SDL_FPoint b = renderer.CanvasToPixels(canvasRect.x + canvasRect.width, canvasRect.y);
  const int x0 = static_cast<int>(std::floor(a.x + 0.5f)), y0 = static_cast<int>(std::floor(a.y + 0.5f));
  const int x1 = static_cast<int>(std::floor(b.x + 0.5f)), y1 = static_cast<int>(std::floor(b.y + 0.5f));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

std::vector<Canvas*> UiRenderer::SortedCanvases() {
  Refresh();
  const DrawLists& lists = Lists();
  std::vector<Canvas*> canvases;
  canvases.reserve(lists.used);
  for (size_t i = 0; i < lists.used; ++i)
    if (Shown(lists.canvases[i])) canvases.push_back(lists.canvases[i].canvas);
  return canvases;
}

void UiRenderer::DrawAll() {
  if (Renderer* renderer = Renderer::Current()) Draw(*renderer);
}

void UiRenderer::Draw(Renderer& renderer) {
  drawCount = 0;
  culledCount = 0;
  auto visit = [&renderer](Graphic& graphic, float alpha, bool, bool, const Rect&) {
    UiDrawContext context{renderer, alpha};
    graphic.Draw(context);
    ++drawCount;
  };
  auto enterMask = [&renderer](const Rect& clip) { renderer.PushClip(ClipPixels(renderer, clip)); };
  auto leaveMask = [&renderer] { renderer.PopClip(); };
  Refresh();
  const DrawLists& lists = Lists();
  for (size_t i = 0; i < lists.used; ++i) {
    const SortingCanvas& entry = lists.canvases[i];
    if (!Shown(entry)) continue;
    GameObject& root = entry.canvas->Owner();
    const float alpha = root.Parent() ? CanvasGroup::InheritedAlpha(root.Parent()) : 1.0f;
    WalkCanvas(entry.steps, alpha, true, visit, enterMask, leaveMask);
  }
}

std::vector<RaycastResult> UiRenderer::RaycastAll(Vec2 point) {
  std::vector<RaycastResult> hits;
  Refresh();
  const DrawLists& lists = Lists();
  for (size_t i = 0; i < lists.used; ++i) {
    const SortingCanvas& entry = lists.canvases[i];
    if (!Shown(entry)) continue;
    Canvas* canvas = entry.canvas;
    GameObject& root = canvas->Owner();
    // A canvas sorting on its own inside another takes touches only with a raycaster of its own:
    // a piece lifted just to be seen lets touches through to what lies below it.
    if (!canvas->IsRootCanvas()) {
      auto* raycaster = root.GetComponent<GraphicRaycaster>();
      if (!raycaster || !raycaster->Enabled()) continue;
    }
    auto visit = [&hits, point, canvas](Graphic& graphic, float, bool raycastsAllowed, bool hasClip, const Rect& clip) {
      if (!raycastsAllowed || !graphic.RaycastTarget()) return;
      if (hasClip && !clip.Contains(point)) return;
      if (graphic.HitTest(point)) hits.push_back({&graphic.Owner(), &graphic, canvas});
    };
    auto enterMask = [](const Rect&) {};
    auto leaveMask = [] {};
    WalkCanvas(entry.steps, 1.0f, RaycastsAllowedAbove(&root), visit, enterMask, leaveMask);
  }
  std::reverse(hits.begin(), hits.end());
  return hits;
}

int UiRenderer::LastDrawCount() { return drawCount; }

int UiRenderer::LastCulledCount() { return culledCount; }
