/*
 * Draws small scenes of coloured rectangles and reads pixels back to check what ends up on top,
 * what is clipped and what is left out. A test builds canvases and images, calls DrawFrame and
 * samples points with PixelAt in canvas units, where y grows upwards. Overlapping shapes have
 * different colours, so one pixel tells which was drawn last. The renderer keeps its draw list
 * between frames, so several tests draw once, change the scene and draw again. The batch and cull
 * counters describe the latest frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiTestSupport.h"

namespace {

const Color Red = Color::FromHex("#FF0000");
const Color Green = Color::FromHex("#00FF00");
const Color Blue = Color::FromHex("#0000FF");
// The colour seen where nothing is drawn, so expecting it means that a shape is absent or clipped
// there.
const Color Background = Color::FromHex("#202830");

::testing::AssertionResult Near(const Color& actual, const Color& expected) {
  // The largest difference of the three colour channels decides, and alpha is not compared. The
  // limit of 0.03 is about 7 steps of 255, which allows for rounding on the way to the screen and
  // back.
  const float d =
      std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
  if (d < 0.03f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << actual.r << "," << actual.g << "," << actual.b << " wanted "
                                       << expected.r << "," << expected.g << "," << expected.b;
}

class DrawOrderTest : public UiWindowTest {};

TEST_F(DrawOrderTest, LayersOrdersAndSiblingsStackAsTheyHitTest) {
  GameObject* popup = MakeCanvas("Popup", SortingLayer::Popup);
  GameObject* main = MakeCanvas("Main");  // later in the hierarchy, lower layer: still behind
  MakeImage(popup, "Dialog", {300, 300}, {200, 200}, Green);
  MakeImage(main, "Board", {300, 300}, {400, 400}, Red);
  Image* under = MakeImage(main, "Tree", {700, 700}, {200, 200}, Blue);
  MakeImage(main, "Cover", {700, 700}, {300, 300}, Red);
  DrawFrame();
  EXPECT_TRUE(Near(PixelAt({300, 300}), Green));
  // This point is inside Board (100..500) but outside Dialog (200..400), so it shows that the
  // popup covers only its own area.
  EXPECT_TRUE(Near(PixelAt({450, 300}), Red));
  EXPECT_TRUE(Near(PixelAt({700, 700}), Red));
  // A canvas on the image itself takes it out of sibling order. Tree spans 600..800 and Cover
  // 550..850, so 700 turns blue while 830, which only Cover reaches, stays red.
  under->Owner().AddComponent<Canvas>()->SetSorting(SortingLayer::Default, 2);  // lifted while dragged
  DrawFrame();
  EXPECT_TRUE(Near(PixelAt({700, 700}), Blue));
  EXPECT_TRUE(Near(PixelAt({830, 700}), Red));
}

TEST_F(DrawOrderTest, MasksClipDrawingAndGroupsFade) {
  GameObject* canvas = MakeCanvas();
  Image* view = MakeImage(canvas, "View", {540, 960}, {400, 400}, Blue);  // 340..740
  view->Owner().AddComponent<Mask>();
  // Positions count from the parent's lower left corner, so the content is centred at 540 and
  // would span 40..1040. At 700 it is inside the view and drawn; at 800 only the mask keeps it
  // away.
  MakeImage(&view->Owner(), "Content", {200, 200}, {1000, 100}, Green);  // wider than the view
  Image* faded = MakeImage(canvas, "Faded", {200, 200}, {200, 200}, Color::White());
  faded->Owner().AddComponent<CanvasGroup>()->SetAlpha(0);
  DrawFrame();
  EXPECT_TRUE(Near(PixelAt({540, 960}), Green));
  EXPECT_TRUE(Near(PixelAt({700, 960}), Green));
  EXPECT_TRUE(Near(PixelAt({800, 960}), Background));  // clipped
  EXPECT_TRUE(Near(PixelAt({200, 200}), Background));  // fully faded
  // Changing the alpha alone, with no object added or moved, must show in the next frame.
  faded->Owner().GetComponent<CanvasGroup>()->SetAlpha(1);
  DrawFrame();
  EXPECT_TRUE(Near(PixelAt({200, 200}), Color::White()));
}

// A green square over a red one at (300, 300); each change is made after a first drawn frame.
struct Change {
  const char* what;
  // Receives the scene built for this one change. The pointers are valid only until the next
  // ResetAll, so a change must not store them.
  std::function<void(GameObject* canvas, Image* top, GameObject* holder)> make;
  // The colour expected at (300, 300) in the first frame after the change.
  Color seen;
};

TEST_F(DrawOrderTest, TheKeptListFollowsEveryChangeOfTheHierarchy) {
  const Change changes[] = {
      {"top deactivated", [](GameObject*, Image* top, GameObject*) { top->Owner().SetActive(false); }, Red},
      {"holder deactivated", [](GameObject*, Image*, GameObject* holder) { holder->SetActive(false); }, Background},
      {"top's image disabled", [](GameObject*, Image* top, GameObject*) { top->SetEnabled(false); }, Red},
      {"top destroyed", [](GameObject*, Image* top, GameObject*) { GameObject::Destroy(&top->Owner()); }, Red},
      {"top moved below", [](GameObject*, Image* top, GameObject*) { top->Owner().SetAsFirstSibling(); }, Red},
      {"top moved to another canvas behind",
       [](GameObject*, Image* top, GameObject*) {
         GameObject* back = GameObject::Create("Back");
         // Order -1 puts this canvas behind the one holding the red square, so the green square
         // stays in the scene but is covered.
         back->AddComponent<Canvas>()->SetOrder(-1);
         top->Owner().SetParent(back);
       },
       Red},
      {"an image added on top",
       [](GameObject*, Image*, GameObject* holder) {
         GameObject* object = GameObject::Create("New", holder);
         object->Transform().Place({0, 0}, {0.5f, 0.5f}, {300, 300}, {100, 100});
         // The new image has the background's colour so that it differs from both squares: seeing
         // it at the point proves it was drawn over the green one.
         object->AddComponent<Image>()->SetColor(Background);
       },
       Background},
      {"the canvas disabled",
       [](GameObject* canvas, Image*, GameObject*) { canvas->GetComponent<Canvas>()->SetEnabled(false); }, Background},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Each change starts from an empty scene, as the previous one may have destroyed or moved
    // parts of it. The objects are therefore made anew in each round.
    ResetAll();
    GameObject* canvas = MakeCanvas();
    GameObject* holder = GameObject::Create("Holder", canvas);
    holder->Transform().Stretch();
    MakeImage(holder, "Bottom", {300, 300}, {200, 200}, Red);
    Image* top = MakeImage(holder, "Top", {300, 300}, {200, 200}, Green);
    DrawFrame();
    // This first frame fills the kept list with the unchanged scene. Without it the change would
    // go into a newly built list, and a missed update could not show.
    ASSERT_TRUE(Near(PixelAt({300, 300}), Green));
    change.make(canvas, top, holder);
    DrawFrame();
    EXPECT_TRUE(Near(PixelAt({300, 300}), change.seen));
  }
}

TEST_F(DrawOrderTest, ActivityIsKeptAndFollowsParentsAndMoves) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent);
  GameObject* other = GameObject::Create("Other");
  EXPECT_TRUE(child->ActiveInHierarchy());
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  // Moving an inactive child under an active parent must refresh its kept state at once; no frame
  // runs in this test.
  child->SetParent(other);
  EXPECT_TRUE(child->ActiveInHierarchy());
  other->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  // The version marks changes of the hierarchy. Repeating SetActive with the same value must leave
  // it alone, or work kept for an unchanged hierarchy would look out of date.
  const uint64_t version = GameObject::HierarchyVersion();
  other->SetActive(false);  // already so: nothing happens
  EXPECT_EQ(GameObject::HierarchyVersion(), version);
  other->SetActive(true);
  EXPECT_TRUE(child->ActiveInHierarchy());
  GameObject::Destroy(other);
  // The child is read straight after Destroy, so the call has to switch the whole subtree off
  // immediately while its objects can still be read.
  EXPECT_FALSE(child->ActiveInHierarchy());
}

TEST_F(DrawOrderTest, AMaskLeavesOutRowsOutsideItAndKeepsThoseThatReachIn) {
  GameObject* canvas = MakeCanvas();
  Image* view = MakeImage(canvas, "View", {540, 960}, {400, 400}, Background);  // 760..1160 high
  view->Owner().AddComponent<Mask>();
  GameObject* content = GameObject::Create("Content", &view->Owner());
  content->Transform().Place({0, 0}, {0, 0}, {0, 0}, {400, 4000});
  for (int i = 0; i < 40; ++i) {
    // With the content moved down by 100, row i spans y from 665 to 755 plus 100 times i, and its
    // leaf from 755 to 815 plus the same. Rows 1 to 4 and leaves 0 to 4 touch the view at
    // 760..1160, so about 10 of the 81 images need drawing.
    Image* row = MakeImage(content, "Row", {100, 50 + i * 100.0f}, {200, 90}, Red);
    // A leaf beside and above each row, reaching past it as a tree stands above its slot.
    MakeImage(&row->Owner(), "Leaf", {300, 120}, {60, 60}, Green);
  }
  // The content starts 100 below the view: the first row lies wholly outside it, its leaf
  // (30 above the row's top) reaches 20 units into the view.
  content->Transform().SetAnchoredPosition({0, -100});
  DrawFrame();
  EXPECT_LT(UiRenderer::LastDrawCount(), 20) << "rows far outside the view are not drawn";
  EXPECT_GT(UiRenderer::LastCulledCount(), 30);
  // Leaf 0 covers y 755..815 while its row ends at 755, below the view. Leaving out a row must
  // therefore not leave out its children. At y 756 the leaf is present but under the mask's edge.
  EXPECT_TRUE(Near(PixelAt({640, 790}), Green)) << "a leaf reaching into the view from a row below it";
  EXPECT_TRUE(Near(PixelAt({640, 756}), Background)) << "still clipped at the edge";
}

TEST_F(DrawOrderTest, QuadsOfOneTextureGoTogetherAndKeepTheirOrder) {
  GameObject* canvas = MakeCanvas();
  for (int i = 0; i < 50; ++i) MakeImage(canvas, "Leaf", {100 + i * 15.0f, 500}, {60, 60})->SetSprite("gallery/leaf");
  DrawFrame();
  // The leaves overlap, each 15 units further along than the last, yet they share one texture and
  // nothing else comes between them, so a single batch keeps their order.
  EXPECT_EQ(renderer->FrameBatchCount(), 1);
  EXPECT_EQ(renderer->FrameQuadCount(), 50);

  // Plain colour between sprites closes the batch: what is drawn later stays on top.
  ResetAll();
  canvas = MakeCanvas();
  MakeImage(canvas, "Under", {300, 300}, {200, 200}, Red);
  MakeImage(canvas, "Leaf", {300, 300}, {200, 200})->SetSprite("gallery/leaf");
  MakeImage(canvas, "Over", {300, 300}, {100, 100}, Green);
  MakeImage(canvas, "Over", {700, 300}, {100, 100}, Green);
  DrawFrame();
  // The three batches are the red square, the leaf, and the two green squares together. Joining
  // the green ones with the red would save a batch but put them under the leaf.
  EXPECT_EQ(renderer->FrameBatchCount(), 3);
  EXPECT_TRUE(Near(PixelAt({300, 300}), Green));
  EXPECT_TRUE(Near(PixelAt({700, 300}), Green));
}

}  // namespace
