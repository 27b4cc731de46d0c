#pragma once
// Placement of a GameObject in its parent's rectangle, in canvas units (y up).
// The object's rectangle is the anchor rectangle (anchorMin..anchorMax of the parent's rectangle)
// grown by sizeDelta and offset so that its pivot sits at anchoredPosition from the anchor
// reference point (the pivot-weighted point of the anchor rectangle). Local scale and rotation
// (degrees, counter-clockwise) turn about the pivot. World space is the space of the root objects.
// A root object is placed in an empty rectangle at the world origin.
// A parent's size change shows in every child at once: the rectangle and world matrix are kept
// only while no transform anywhere changed and the scene kept its shape (PlacementVersion and
// GameObject::StructureVersion), so a frame works each out once, not once per use.
#include <array>
#include <cstdint>

#include "platform/math/Affine2D.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

class GameObject;

class RectTransform {
 public:
  explicit RectTransform(GameObject& owner) : owner(&owner) {}

  GameObject& Owner() const { return *owner; }
  RectTransform* Parent() const;  // null for a root object

  Vec2 AnchorMin() const { return anchorMin; }
  Vec2 AnchorMax() const { return anchorMax; }
  Vec2 Pivot() const { return pivot; }
  Vec2 AnchoredPosition() const { return anchoredPosition; }
  Vec2 SizeDelta() const { return sizeDelta; }
  Vec2 LocalScale() const { return localScale; }
  float LocalRotation() const { return localRotation; }
  void SetAnchorMin(Vec2 value) { Set(anchorMin, value); }
  void SetAnchorMax(Vec2 value) { Set(anchorMax, value); }
  void SetAnchors(Vec2 min, Vec2 max) {
    Moved();
    anchorMin = min;
    anchorMax = max;
  }
  void SetPivot(Vec2 value) { Set(pivot, value); }
  void SetAnchoredPosition(Vec2 value) { Set(anchoredPosition, value); }
  void SetSizeDelta(Vec2 value) { Set(sizeDelta, value); }
  void SetLocalScale(Vec2 value) { Set(localScale, value); }
  void SetLocalRotation(float degrees) { Set(localRotation, degrees); }
  // Fills the parent: anchors 0..1, no size delta, centred.
  void Stretch();
  // Fixed size at a point of the parent: both anchors at `anchor`, pivot `pivot`.
  void Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);

  // The rectangle in local space, relative to the pivot (x, y is its bottom-left corner).
  Rect GetRect() const;
  Vec2 Size() const { return GetRect().Size(); }
  // Sets the size along the anchors so that the rectangle has exactly this size.
  void SetSize(Vec2 size);

  // The pivot's position in the parent's local space (relative to the parent's pivot).
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 position);
  // The pivot's position in world space.
  Vec2 Position() const;
  void SetPosition(Vec2 world);

  Affine2D LocalMatrix() const;  // local space -> parent's local space
  Affine2D WorldMatrix() const;  // local space -> world space
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> GetWorldCorners() const;
  // The axis-aligned bounds of the world corners.
  Rect WorldRect() const;
  bool ContainsWorldPoint(Vec2 world) const;

  // Changes whenever any transform's placement is set.
  static uint64_t PlacementVersion() { return placementVersion; }

 private:
  // What a kept value was worked out against.
  struct Kept {
    uint64_t placement = ~uint64_t{0}, structure = ~uint64_t{0};
    bool Holds() const;
    void Take();
  };
  static void Moved() { ++placementVersion; }
  template <class T>
  static void Set(T& field, T value) {
    Moved();
    field = value;
  }
  Rect WorkOutRect() const;
  Affine2D WorkOutWorldMatrix() const;

  static inline uint64_t placementVersion = 0;
  mutable Kept keptRectFor, keptWorldFor;
  mutable Rect keptRect;
  mutable Affine2D keptWorld;
  GameObject* owner;
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0}, sizeDelta{100, 100};
  Vec2 localScale{1, 1};
  float localRotation = 0;
};
