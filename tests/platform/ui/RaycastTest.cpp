/*
 * Checks which objects lie under a point and in which order, from sorting and sibling order to
 * masks, groups and transforms. UiRenderer::RaycastAll gathers hits across the canvases and lists
 * the front-most first; a GraphicRaycaster answers for its own subtree. Tests build a scene and
 * compare the names of the hits, so a wrong order fails just like a missing object. Raycasts are
 * asked without running a frame, so each change of the scene has to count at once.
 */
#include "platform/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiTestSupport.h"

namespace {

class RaycastTest : public UiTest {
 protected:
  // Reduces the hits to object names in front-to-back order, so front() is the object that a touch
  // would reach first.
  static std::vector<std::string> HitNames(Vec2 point) {
    std::vector<std::string> names;
    for (const auto& hit : UiRenderer::RaycastAll(point)) names.push_back(hit.object->Name());
    return names;
  }
  using Names = std::vector<std::string>;
};

TEST_F(RaycastTest, RootCanvasesSpanTheReferenceCanvas) {
  GameObject* holder = GameObject::Create("GameScene");
  holder->Transform().SetAnchoredPosition({300, 200});
  // The second object has no canvas yet and sits under a holder moved to (300, 200). Once it gets
  // one it is a root canvas, as no canvas lies above it, and the holder's offset must not shift
  // it.
  for (GameObject* canvas : {MakeCanvas("Top"), GameObject::Create("Canvas", holder)}) {
    if (!canvas->GetComponent<Canvas>()) canvas->AddComponent<Canvas>();
    const Rect rect = canvas->Transform().WorldRect();
    EXPECT_EQ(rect, (Rect{0, 0, 1080, 1920})) << canvas->Path();
  }
  // A canvas below another keeps its own placement.
  GameObject* popup = GameObject::Create("Popup", GameObject::FindAnywhere("Top"));
  popup->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
  popup->AddComponent<Canvas>()->SetSorting(SortingLayer::Popup);
  // Centred on the 1080 x 1920 canvas, the popup starts at 540 - 200 = 340 and 960 - 150 = 810.
  EXPECT_EQ(popup->Transform().WorldRect(), (Rect{340, 810, 400, 300}));
}

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreInFront) {
  GameObject* canvas = MakeCanvas();
  Image* back = MakeImage(canvas, "Back", {540, 960}, {400, 400});
  MakeImage(&back->Owner(), "BackChild", {200, 200}, {100, 100});
  MakeImage(canvas, "Front", {540, 960}, {200, 200});
  EXPECT_EQ(HitNames({540, 960}), (Names{"Front", "BackChild", "Back"}));
  // At x = 400 only Back is hit: it spans 340..740, while Front covers 440..640 and BackChild
  // 490..590.
  EXPECT_EQ(HitNames({400, 960}), (Names{"Back"}));
  EXPECT_TRUE(HitNames({10, 10}).empty());
}

// Two canvases with equal images at one spot, so nothing but layer, order and creation order can
// decide which is in front.
struct CanvasCase {
  std::string name;
  SortingLayer firstLayer;
  int firstOrder;
  SortingLayer secondLayer;
  int secondOrder;
  std::string front;
};

void PrintTo(const CanvasCase& c, std::ostream* out) { *out << c.name; }

class RaycastSorting : public RaycastTest, public ::testing::WithParamInterface<CanvasCase> {};

TEST_P(RaycastSorting, FrontMostCanvasWins) {
  const auto& c = GetParam();
  MakeImage(MakeCanvas("A", c.firstLayer, c.firstOrder), "InA", {540, 960}, {300, 300});
  MakeImage(MakeCanvas("B", c.secondLayer, c.secondOrder), "InB", {540, 960}, {300, 300});
  EXPECT_EQ(HitNames({540, 960}).front(), c.front);
}

// The layer is compared first, then the order, then the place in the hierarchy, where B comes
// after A. So Popup with order 0 beats PanelPopup with order 99, and order -1 on Tutorial still
// beats Popup with 10. The names become parts of test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RaycastSorting,
    ::testing::Values(CanvasCase{"SameLayerLaterInHierarchy", SortingLayer::Default, 0, SortingLayer::Default, 0,
                                 "InB"},
                      CanvasCase{"HigherOrder", SortingLayer::Default, 5, SortingLayer::Default, 1, "InA"},
                      CanvasCase{"LayerBeatsOrder", SortingLayer::Popup, 0, SortingLayer::PanelPopup, 99, "InA"},
                      CanvasCase{"TutorialOnTop", SortingLayer::Tutorial, -1, SortingLayer::Popup, 10, "InA"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RaycastTest, OverrideCanvasLiftsAChildAboveLaterSiblings) {
  GameObject* canvas = MakeCanvas();
  Image* tree = MakeImage(canvas, "Tree", {540, 960}, {200, 200});
  MakeImage(canvas, "Cover", {540, 960}, {400, 400});
  EXPECT_EQ(HitNames({540, 960}).front(), "Cover");
  tree->Owner().AddComponent<Canvas>()->SetSorting(SortingLayer::Default, 2);
  EXPECT_EQ(HitNames({540, 960}).front(), "Cover");  // drawn on top, but without a raycaster no touch
  tree->Owner().AddComponent<GraphicRaycaster>();
  EXPECT_EQ(HitNames({540, 960}).front(), "Tree");
  // Without the override the canvas no longer lifts the tree, which falls back to its sibling
  // place under Cover.
  tree->Owner().GetComponent<Canvas>()->SetOverrideSorting(false);
  EXPECT_EQ(HitNames({540, 960}).front(), "Cover");
  // Setting a layer by name reports whether the name is known. An unknown one leaves the layer as
  // it was, and Tree being in front again at the end shows that the successful call also turned
  // the override back on.
  EXPECT_TRUE(tree->Owner().GetComponent<Canvas>()->SetSorting("Popup"));
  EXPECT_EQ(tree->Owner().GetComponent<Canvas>()->Layer(), SortingLayer::Popup);
  EXPECT_FALSE(tree->Owner().GetComponent<Canvas>()->SetSorting("Overlay"));
  EXPECT_EQ(HitNames({540, 960}).front(), "Tree");
}

TEST_F(RaycastTest, MasksClipHitsAndNestedMasksIntersect) {
  GameObject* canvas = MakeCanvas();
  Image* outer = MakeImage(canvas, "Outer", {500, 500}, {400, 400});  // 300..700
  outer->Owner().AddComponent<Mask>();
  // Positions start at the outer image's lower left corner (300, 300), so this one spans 500..700
  // in x and 400..600 in y. The point (500, 500) is on its left edge, which counts as inside.
  Image* inner = MakeImage(&outer->Owner(), "Inner", {300, 200}, {200, 200});  // 400..600 x 200..400 +300
  inner->Owner().AddComponent<Mask>();
  MakeImage(&inner->Owner(), "Content", {100, 100}, {1000, 1000});  // far larger than both masks
  EXPECT_EQ(HitNames({500, 500}), (Names{"Content", "Inner", "Outer"}));
  // The content reaches this point too, but the inner mask cuts it off there. A mask does not stop
  // its own image from being hit.
  EXPECT_EQ(HitNames({320, 500}), (Names{"Outer"}));  // inside outer, outside inner
  EXPECT_EQ(HitNames({100, 100}), (Names{}));         // content outside both masks
}

// Three images cover Below, and each is passed over for a different reason: it is no raycast
// target, its object is inactive, or its group does not block raycasts. Disabling the Below image
// then removes the last hit.
TEST_F(RaycastTest, CanvasGroupsAndRaycastTargetsAndInactiveObjects) {
  GameObject* canvas = MakeCanvas();
  Image* below = MakeImage(canvas, "Below", {540, 960}, {300, 300});
  Image* label = MakeImage(canvas, "Decoration", {540, 960}, {300, 300});
  label->SetRaycastTarget(false);
  Image* hidden = MakeImage(canvas, "Hidden", {540, 960}, {300, 300});
  hidden->Owner().SetActive(false);
  Image* ghost = MakeImage(canvas, "Ghost", {540, 960}, {300, 300});
  ghost->Owner().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_EQ(HitNames({540, 960}), (Names{"Below"}));
  below->SetEnabled(false);
  EXPECT_TRUE(HitNames({540, 960}).empty());
}

TEST_F(RaycastTest, RotatedAndScaledRectanglesHitByTheirShape) {
  GameObject* canvas = MakeCanvas();
  Image* bar = MakeImage(canvas, "Bar", {540, 960}, {400, 40});
  // Turned by 90 degrees the bar covers x 520..560 and y 760..1160, so a point above the centre
  // hits and one to the side misses.
  bar->Owner().Transform().SetLocalRotation(90);
  EXPECT_EQ(HitNames({540, 1100}), (Names{"Bar"}));
  EXPECT_TRUE(HitNames({700, 960}).empty());
  bar->Owner().Transform().SetLocalRotation(0);
  // Half the width leaves x 440..640. The point at 700 would hit the unscaled bar, which reaches
  // 740, so the test has to use the scaled shape.
  bar->Owner().Transform().SetLocalScale({0.5f, 1});
  EXPECT_TRUE(HitNames({700, 960}).empty());
  EXPECT_EQ(HitNames({600, 960}), (Names{"Bar"}));
}

}  // namespace

namespace {

TEST_F(RaycastTest, GraphicRaycasterSeesOnlyItsOwnSubtree) {
  GameObject* canvas = MakeCanvas();
  Image* board = MakeImage(canvas, "Board", {540, 960}, {800, 800});
  auto* raycaster = board->Owner().AddComponent<GraphicRaycaster>();
  MakeImage(&board->Owner(), "Slot", {400, 400}, {200, 200});
  MakeImage(MakeCanvas("Hud", SortingLayer::Popup), "Banner", {540, 960}, {1080, 100});
  std::vector<std::string> names;
  // Slot is centred on the queried point and drawn over Board. Banner also covers that point on a
  // higher layer but lies outside the raycaster's subtree, so it is missing here and comes first
  // in the full raycast below.
  for (const auto& hit : raycaster->Raycast({540, 960})) names.push_back(hit.object->Name());
  EXPECT_EQ(names, (Names{"Slot", "Board"}));
  EXPECT_EQ(HitNames({540, 960}).front(), "Banner");
}

}  // namespace
