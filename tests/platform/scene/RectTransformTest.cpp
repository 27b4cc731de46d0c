/*
 * Checks how a rectangle transform turns anchors, pivot, anchored position and size delta into
 * world positions, rectangles and corners, and how these follow changes further up the tree. The
 * tests hang small trees of objects under a fixture root that spans -500..500 by -1000..1000, with
 * y growing upwards, so the expected numbers can be worked out by hand. A child's size is its
 * anchor span of the parent plus its size delta. Its pivot lands on the matching fraction of the
 * anchor box, moved by the anchored position.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

namespace {

// Allows 0.001 per axis, for results that pass through rotations and need not come out exact in
// float; the optional text tells apart several checks in one test.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A 1000 x 2000 canvas-like root with its pivot at the centre, placed at the origin.
class RectTransformTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    root = GameObject::Create("Root");
    root->Transform().SetSizeDelta({1000, 2000});
  }
  GameObject* root = nullptr;
};

}  // namespace

TEST_F(RectTransformTest, RootSitsInAnEmptyRectangleAtTheOrigin) {
  EXPECT_EQ(root->Transform().Position(), (Vec2{0, 0}));
  // A Rect lists left, bottom, width and height; the centred pivot gives -0.5 * 1000 = -500 and
  // -0.5 * 2000 = -1000.
  EXPECT_EQ(root->Transform().GetRect(), (Rect{-500, -1000, 1000, 2000}));
  // Without a parent the anchors have no area to take a share of, so the anchored position alone
  // decides where the root is.
  root->Transform().SetAnchoredPosition({30, 40});
  EXPECT_EQ(root->Transform().Position(), (Vec2{30, 40}));
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheChild) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedWorld;
  };
  // Two rows traced: "stretched with inset" is 1000 - 100 = 900 by 2000 - 200 = 1800 around the
  // centre, so it starts at (-450, -900). "stretched across the top quarter" has its anchor box
  // from y = -1000 + 0.75 * 2000 = 500 up to 1000, and its pivot on the top edge at (0, 1000), so
  // the rectangle reaches 500 down from there.
  const Case cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-490, -980, 100, 50}},
      {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {400, 950, 100, 50}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-500, -1000, 1000, 2000}},
      {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {-450, -900, 900, 1800}},
      {"stretched across the top quarter", {0, 0.75f}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}, {-500, 500, 1000, 500}},
      {"pivot shifts the rectangle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {0, -50, 100, 50}},
      {"offset stretch keeps the pivot on the anchor box",
       {0, 0},
       {0.5f, 1},
       {0, 0},
       {10, 0},
       {0, 0},
       {-490, -1000, 500, 2000}},
  };
  for (const Case& c : cases) {
    // Children from earlier rows stay under the root; a placement depends on the parent and not on
    // siblings, so they don't disturb later rows.
    GameObject* child = GameObject::Create(c.what, root);
    auto& t = child->Transform();
    t.SetAnchors(c.anchorMin, c.anchorMax);
    t.SetPivot(c.pivot);
    t.SetAnchoredPosition(c.anchoredPosition);
    t.SetSizeDelta(c.sizeDelta);
    EXPECT_EQ(t.WorldRect(), c.expectedWorld) << c.what;
  }
}

TEST_F(RectTransformTest, ParentSizeChangeShowsInChildAtOnce) {
  GameObject* panel = GameObject::Create("Panel", root);
  panel->Transform().Stretch();
  GameObject* button = GameObject::Create("Button", panel);
  button->Transform().Place({1, 0}, {1, 0}, {-10, 10}, {80, 40});
  // The anchor is the panel's bottom-right corner: (500, -1000) + (-10, 10) = (490, -990).
  ExpectNear(button->Transform().Position(), {490, -990});
  // Only the grandparent changes; the button has to pick it up through the stretched panel, with
  // no frame run in between.
  root->Transform().SetSizeDelta({500, 800});
  EXPECT_EQ(panel->Transform().Size(), (Vec2{500, 800}));
  // The corner is now (250, -400), so the same offset gives (240, -390), while the button's point
  // anchors keep its size fixed.
  ExpectNear(button->Transform().Position(), {240, -390});
  EXPECT_EQ(button->Transform().Size(), (Vec2{80, 40}));
}

TEST_F(RectTransformTest, SetSizeAccountsForAnchors) {
  GameObject* bar = GameObject::Create("Bar", root);
  auto& t = bar->Transform();
  t.SetAnchors({0, 0.5f}, {0.5f, 0.5f});
  // SetSize takes the final size and stores what the anchors don't supply: they span half the
  // root's width, so 300 - 500 = -200, and no height, so 60 stays 60.
  t.SetSize({300, 60});
  EXPECT_EQ(t.Size(), (Vec2{300, 60}));
  EXPECT_EQ(t.SizeDelta(), (Vec2{-200, 60}));
}

TEST_F(RectTransformTest, RotationAndScaleTurnAboutThePivot) {
  GameObject* card = GameObject::Create("Card", root);
  auto& t = card->Transform();
  // Arguments are anchor, pivot, anchored position and size; pivot (0, 0) puts the card's
  // bottom-left corner at (100, 0).
  t.Place({0.5f, 0.5f}, {0, 0}, {100, 0}, {40, 20});
  t.SetLocalRotation(90);
  auto corners = t.GetWorldCorners();
  // Bottom-left stays at the pivot; the card now extends up (its width) and left (its height).
  ExpectNear(corners[0], {100, 0}, "bottom-left");
  // A positive angle turns counter-clockwise: the local corner (0, 20) becomes (-20, 0), and
  // adding the pivot gives (80, 0).
  ExpectNear(corners[1], {80, 0}, "top-left");
  ExpectNear(corners[2], {80, 40}, "top-right");
  ExpectNear(corners[3], {100, 40}, "bottom-right");
  // Back to no rotation, so that the world rectangle shows the scale alone: 40 * 2 = 80 wide and
  // 20 * 3 = 60 high, with the pivot still at (100, 0).
  t.SetLocalRotation(0);
  t.SetLocalScale({2, 3});
  EXPECT_EQ(t.WorldRect(), (Rect{100, 0, 80, 60}));
  // The root scales about its own pivot at the origin, so the child's offset shrinks along with
  // its size: 100 becomes 50 and 80 by 60 becomes 40 by 30.
  root->Transform().SetLocalScale({0.5f, 0.5f});
  EXPECT_EQ(t.WorldRect(), (Rect{50, 0, 40, 30}));
}

TEST_F(RectTransformTest, PointConversionsRoundTrip) {
  GameObject* a = GameObject::Create("A", root);
  a->Transform().Place({0.2f, 0.7f}, {0.3f, 0.6f}, {15, -25}, {120, 80});
  a->Transform().SetLocalRotation(33);
  // Uneven scale above a rotated child skews the child's axes, so the inverse can't be had by just
  // undoing one angle and one scale; the round trip below covers that.
  a->Transform().SetLocalScale({1.5f, 0.75f});
  GameObject* b = GameObject::Create("B", a);
  b->Transform().Place({1, 0}, {0.5f, 0.5f}, {-5, 7}, {10, 10});
  b->Transform().SetLocalRotation(-71);
  for (Vec2 local : {Vec2{0, 0}, Vec2{3, -4}, Vec2{-100, 250}}) {
    ExpectNear(b->Transform().InverseTransformPoint(b->Transform().TransformPoint(local)), local);
  }
  // The local origin is the pivot, which is also the point that Position reports.
  ExpectNear(b->Transform().TransformPoint({0, 0}), b->Transform().Position());
  const Vec2 target{123, -456};
  // The world target has to be brought back through the rotated and scaled parent before it can be
  // stored.
  b->Transform().SetPosition(target);
  ExpectNear(b->Transform().Position(), target);
  b->Transform().SetLocalPosition({1, 2});
  ExpectNear(b->Transform().LocalPosition(), {1, 2});
}

TEST_F(RectTransformTest, ReparentKeepingWorldPosition) {
  GameObject* left = GameObject::Create("Left", root);
  left->Transform().Place({0, 0.5f}, {0.5f, 0.5f}, {100, 0}, {50, 50});
  // The two parents have pivots at (-400, 0) and (400, 0) and differ in rotation, so the item
  // stays put only if its stored position is worked out anew.
  left->Transform().SetLocalRotation(90);
  GameObject* right = GameObject::Create("Right", root);
  right->Transform().Place({1, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {50, 50});
  GameObject* item = GameObject::Create("Item", left);
  item->Transform().SetAnchoredPosition({20, 0});
  const Vec2 before = item->Transform().Position();
  item->SetParent(right, true);
  ExpectNear(item->Transform().Position(), before);
  // With false the anchored position is kept instead; as a root the item then stands exactly at
  // that position.
  item->SetParent(nullptr, false);
  ExpectNear(item->Transform().Position(), item->Transform().AnchoredPosition());
}

TEST_F(RectTransformTest, ContainsWorldPointFollowsRotation) {
  GameObject* bar = GameObject::Create("Bar", root);
  // The bar covers x -100..100 and y -10..10; turned by 90 degrees the ranges swap, so (90, 0)
  // falls outside and (0, 90) inside.
  bar->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20});
  EXPECT_TRUE(bar->Transform().ContainsWorldPoint({90, 0}));
  bar->Transform().SetLocalRotation(90);
  EXPECT_FALSE(bar->Transform().ContainsWorldPoint({90, 0}));
  EXPECT_TRUE(bar->Transform().ContainsWorldPoint({0, 90}));
  // Zero scale can't be inverted, so there is no local point to test; even the pivot has to count
  // as outside.
  bar->Transform().SetLocalScale({0, 0});
  EXPECT_FALSE(bar->Transform().ContainsWorldPoint({0, 0}));
}

// Placements are kept between changes: every way of changing an ancestor (or the parent itself)
// must show in a descendant read before the change.
TEST_F(RectTransformTest, EveryChangeToAnAncestorShowsInAPlacementReadBefore) {
  GameObject* other = GameObject::Create("Other", root);
  other->Transform().Place({0, 0}, {0, 0}, {-300, -700}, {100, 100});
  struct Case {
    const char* what;
    // Lambdas without captures fit a plain function pointer, so the second object is handed in as
    // an argument; only the "parent" row uses it.
    void (*change)(RectTransform& middle, GameObject& other);
  };
  const Case cases[] = {
      {"anchor min",
       [](RectTransform& m, GameObject&) {
         m.SetAnchorMin({0.1f, 0.1f});
       }},
      {"anchor max",
       [](RectTransform& m, GameObject&) {
         m.SetAnchorMax({0.9f, 0.8f});
       }},
      {"anchors",
       [](RectTransform& m, GameObject&) {
         m.SetAnchors({0.2f, 0.2f}, {0.6f, 0.9f});
       }},
      {"pivot",
       [](RectTransform& m, GameObject&) {
         m.SetPivot({0, 1});
       }},
      {"anchored position",
       [](RectTransform& m, GameObject&) {
         m.SetAnchoredPosition({40, 50});
       }},
      {"size delta",
       [](RectTransform& m, GameObject&) {
         m.SetSizeDelta({120, -30});
       }},
      {"scale",
       [](RectTransform& m, GameObject&) {
         m.SetLocalScale({2, 0.5f});
       }},
      {"rotation", [](RectTransform& m, GameObject&) { m.SetLocalRotation(30); }},
      {"stretch", [](RectTransform& m, GameObject&) { m.Stretch(); }},
      {"place",
       [](RectTransform& m, GameObject&) {
         m.Place({1, 1}, {1, 1}, {-5, -5}, {300, 200});
       }},
      {"size",
       [](RectTransform& m, GameObject&) {
         m.SetSize({333, 111});
       }},
      {"local position",
       [](RectTransform& m, GameObject&) {
         m.SetLocalPosition({70, -80});
       }},
      {"position",
       [](RectTransform& m, GameObject&) {
         m.SetPosition({-90, 60});
       }},
      {"parent", [](RectTransform& m, GameObject& o) { m.Owner().SetParent(&o, false); }},
  };
  auto build = [&](GameObject*& middle) {
    middle = GameObject::Create("Middle", root);
    middle->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100});
    GameObject* leaf = GameObject::Create("Leaf", middle);
    // Fractional anchors make the leaf depend on both the place and the size of the middle object:
    // 200 by 100 gives a leaf of 100 by 75.
    leaf->Transform().SetAnchors({0.25f, 0.25f}, {0.75f, 1});
    leaf->Transform().SetSizeDelta({0, 0});
    return &leaf->Transform();
  };
  for (const Case& c : cases) {
    GameObject *readMiddle = nullptr, *freshMiddle = nullptr;
    RectTransform* read = build(readMiddle);
    // The same change on a copy never read before works its placement out from scratch.
    RectTransform* fresh = build(freshMiddle);
    // This read must come before the change, since it is what leaves a kept placement that could
    // go stale.
    const Rect before = read->WorldRect();
    c.change(readMiddle->Transform(), *other);
    c.change(freshMiddle->Transform(), *other);
    // Proves that the change moves or resizes the leaf at all; otherwise a stale placement would
    // pass the comparison below unnoticed.
    EXPECT_FALSE(fresh->WorldRect() == before) << c.what;
    EXPECT_EQ(read->WorldRect(), fresh->WorldRect()) << c.what;
    EXPECT_EQ(read->Size(), fresh->Size()) << c.what;
    GameObject::DestroyImmediate(readMiddle);
    GameObject::DestroyImmediate(freshMiddle);
  }
}
