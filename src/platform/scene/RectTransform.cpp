/*
 * Works out sizes, positions and matrices by walking up the parent chain: a rectangle needs the
 * parent's size, a position the parent's rectangle, a world matrix the parent's world matrix.
 * GetRect and WorldMatrix keep their results with the two global version numbers they were worked
 * out against, and redo them when either has changed. Setters that derive a value from the current
 * layout read it first, then call Moved and write.
 */
#include "platform/scene/RectTransform.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace {

// The parent's rectangle in its local space; a root sits in an empty rectangle at the origin.
Rect ParentRect(const RectTransform& transform) {
  const RectTransform* parent = transform.Parent();
  return parent ? parent->GetRect() : Rect{};
}

}  // namespace

RectTransform* RectTransform::Parent() const {
  GameObject* parent = owner->Parent();
  return parent ? &parent->Transform() : nullptr;
}

bool RectTransform::Kept::Holds() const {
  // A new Kept holds all-ones versions, which the counter starting at 0 does not match, so the
  // first read works the value out.
  return placement == placementVersion && structure == GameObject::StructureVersion();
}

void RectTransform::Kept::Take() {
  placement = placementVersion;
  structure = GameObject::StructureVersion();
}

void RectTransform::Stretch() {
  Moved();
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

void RectTransform::Place(Vec2 anchor, Vec2 newPivot, Vec2 position, Vec2 size) {
  Moved();
  anchorMin = anchorMax = anchor;
  pivot = newPivot;
  anchoredPosition = position;
  sizeDelta = size;
}

Rect RectTransform::GetRect() const {
  if (!keptRectFor.Holds()) {
    keptRect = WorkOutRect();
    keptRectFor.Take();
  }
  return keptRect;
}

Rect RectTransform::WorkOutRect() const {
  const Vec2 parentSize = ParentRect(*this).Size();
  // Anchors 0..1 in a parent 800 wide with a sizeDelta of -20 give 780. With equal anchors the
  // parent's share is zero and sizeDelta is the size itself.
  const Vec2 size = (anchorMax - anchorMin).Scale(parentSize) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vec2 size) {
  const Vec2 parentSize = ParentRect(*this).Size();
  Moved();
  // WorkOutRect solved for sizeDelta: anchors 0..0.5 in a parent 800 wide take 400, so a wanted
  // width of 300 stores -100.
  sizeDelta = size - (anchorMax - anchorMin).Scale(parentSize);
}

Vec2 RectTransform::LocalPosition() const {
  const Rect parent = ParentRect(*this);
  const Vec2 anchorLow = parent.Min() + anchorMin.Scale(parent.Size());
  const Vec2 anchorHigh = parent.Min() + anchorMax.Scale(parent.Size());
  // A parent 200 wide with pivot 0.5 spans -100..100. Anchors 0.5..1 then span 0..100, and a pivot
  // of 0.25 puts the reference at 25.
  const Vec2 reference = anchorLow + (anchorHigh - anchorLow).Scale(pivot);
  return reference + anchoredPosition;
}

void RectTransform::SetLocalPosition(Vec2 position) {
  // Adding the difference moves the pivot to the wanted place without having to undo the anchor
  // arithmetic.
  const Vec2 by = position - LocalPosition();
  Moved();
  anchoredPosition += by;
}

Vec2 RectTransform::Position() const {
  const RectTransform* parent = Parent();
  return parent ? parent->TransformPoint(LocalPosition()) : LocalPosition();
}

void RectTransform::SetPosition(Vec2 world) {
  const RectTransform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Affine2D RectTransform::LocalMatrix() const {
  // The rightmost factor applies first: scale, then rotate about the pivot, then move into the
  // parent's space.
  return Affine2D::Translation(LocalPosition()) * Affine2D::Rotation(localRotation) * Affine2D::Scaling(localScale);
}

Affine2D RectTransform::WorldMatrix() const {
  if (!keptWorldFor.Holds()) {
    keptWorld = WorkOutWorldMatrix();
    keptWorldFor.Take();
  }
  return keptWorld;
}

Affine2D RectTransform::WorkOutWorldMatrix() const {
  const RectTransform* parent = Parent();
  return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec2 RectTransform::TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }

Vec2 RectTransform::InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  const Rect r = GetRect();
  const Affine2D world = WorldMatrix();
  return {world.Apply({r.x, r.y}), world.Apply({r.x, r.y + r.height}), world.Apply({r.x + r.width, r.y + r.height}),
          world.Apply({r.x + r.width, r.y})};
}

Rect RectTransform::WorldRect() const {
  const auto corners = GetWorldCorners();
  Vec2 low = corners[0], high = corners[0];
  // Rotation or negative scale can make any corner the extreme one, so all four are compared.
  for (const Vec2& corner : corners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  return Rect::FromMinMax(low, high);
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  const Affine2D matrix = WorldMatrix();
  // A collapsed transform (zero scale) covers no area.
  if (matrix.a * matrix.d - matrix.b * matrix.c == 0) return false;
  return GetRect().Contains(matrix.Inverse().Apply(world));
}
