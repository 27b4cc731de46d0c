#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiTestSupport.h"

namespace {

const Color Red = Color::FromHex("#FF0000");
const Color Green = Color::FromHex("#00FF00");
const Color Blue = Color::FromHex("#0000FF");
const Color Background = Color::FromHex("#202830");

::testing::AssertionResult Near(const Color& actual, const Color& expected) {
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
  EXPECT_TRUE(Near(PixelAt({450, 300}), Red));
  EXPECT_TRUE(Near(PixelAt({700, 700}), Red));
  under->Owner().AddComponent<Canvas>()->SetSorting(SortingLayer::Default, 2);  // lifted while dragged
  DrawFrame();
  EXPECT_TRUE(Near(PixelAt({700, 700}), Blue));
  EXPECT_TRUE(Near(PixelAt({830, 700}), Red));
}

TEST_F(DrawOrderTest, MasksClipDrawingAndGroupsFade) {
  GameObject* canvas = MakeCanvas();
  Image* view = MakeImage(canvas, "View", {540, 960}, {400, 400}, Blue);  // 340..740
  view->Owner().AddComponent<Mask>();
  MakeImage(&view->Owner(), "Content", {200, 200}, {1000, 100}, Green);  // wider than the view
  Image* faded = MakeImage(canvas, "Faded", {200, 200}, {200, 200}, Color::White());
  faded->Owner().AddComponent<CanvasGroup>()->SetAlpha(0);
  DrawFrame();
  EXPECT_TRUE(Near(PixelAt({540, 960}), Green));
  EXPECT_TRUE(Near(PixelAt({700, 960}), Green));
  EXPECT_TRUE(Near(PixelAt({800, 960}), Background));  // clipped
  EXPECT_TRUE(Near(PixelAt({200, 200}), Background));  // fully faded
  faded->Owner().GetComponent<CanvasGroup>()->SetAlpha(1);
  DrawFrame();
  EXPECT_TRUE(Near(PixelAt({200, 200}), Color::White()));
}

}  // namespace
