/*
 * Works out the scroll position that brings an item to the middle of a scroll view. The centres of
 * the item and the viewport are taken to world space, then into the view's own space, where their
 * distance can be measured. That distance becomes a share of the scrollable room and is taken off
 * the current position.
 */
#include "ui/ScrollRectExtension.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/ScrollRect.h"

Vec2 ScrollRectExtension::GetWidgetWorldPoint(GameObject* target) {
  const RectTransform& t = target->Transform();
  const Vec2 size = t.Size();
  // Moves from the pivot to the centre: a 200 by 100 rectangle with pivot (0, 1) gets (100, -50)
  // added. The sum is in the parent's space, hence the parent's transform below.
  const Vec2 local = t.LocalPosition() + Vec2{(0.5f - t.Pivot().x) * size.x, (0.5f - t.Pivot().y) * size.y};
  const RectTransform* parent = t.Parent();
  return parent ? parent->TransformPoint(local) : local;
}

Vec2 ScrollRectExtension::GetWorldPointInWidget(GameObject* target, Vec2 worldPoint) {
  return target->Transform().InverseTransformPoint(worldPoint);
}

Vec2 ScrollRectExtension::CenterPosition(ScrollRect* scrollRect, GameObject* target, float offsetY) {
  GameObject& view = scrollRect->Owner();
  GameObject* viewport = scrollRect->Viewport();
  GameObject* content = scrollRect->Content();
  const Vec2 itemPos = GetWorldPointInWidget(&view, GetWidgetWorldPoint(target));
  const Vec2 viewPos = GetWorldPointInWidget(&view, GetWidgetWorldPoint(viewport ? viewport : &view));
  // Content 2000 high in a view of 800 leaves 1200 of room. An item 300 below the centre gives a
  // step of 300 / 1200 = 0.25, so position 0.6 becomes 0.35.
  const Vec2 diff = viewPos - Vec2{itemPos.x, itemPos.y - offsetY};
  const Vec2 contentSize = content ? content->Transform().Size() : Vec2{};
  const Vec2 viewSize = view.Transform().Size();
  // An axis that does not scroll, or has no room, keeps its position; this also avoids dividing by
  // zero.
  auto step = [](bool scrolls, float d, float room) { return scrolls && room != 0 ? d / room : 0.0f; };
  const Vec2 stepBy{step(scrollRect->Horizontal(), diff.x, contentSize.x - viewSize.x),
                    step(scrollRect->Vertical(), diff.y, contentSize.y - viewSize.y)};
  Vec2 position = scrollRect->NormalizedPosition() - stepBy;
  // Items near either end stop at the edge of the content instead of reaching the centre.
  if (scrollRect->Movement() != ScrollRect::MovementType::Unrestricted) {
    position.x = std::clamp(position.x, 0.0f, 1.0f);
    position.y = std::clamp(position.y, 0.0f, 1.0f);
  }
  return position;
}

void ScrollRectExtension::CenterOnItem(ScrollRect* scrollRect, GameObject* target) {
  // The null check belongs here because CenterPosition uses both pointers unchecked.
  if (!scrollRect || !target) return;
  scrollRect->SetNormalizedPosition(CenterPosition(scrollRect, target));
}
