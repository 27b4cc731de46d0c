#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/CanvasFit.h"
#include "platform/render/ScreenArea.h"

namespace {

TEST(CanvasFitTest, PortraitScreensAreFilledAndOthersFitUniformlyCentred) {
  struct Case {
    int width, height;
    float canvasHeight, scale, offsetX, offsetY;
  };
  const Case cases[] = {
      {1080, 1920, 1920, 1.0f, 0, 0},            // the reference size
      {540, 960, 1920, 0.5f, 0, 0},              // the default window
      {1080, 2340, 2340, 1.0f, 0, 0},            // 19.5:9: the canvas grows, no bands
      {1080, 2400, 2400, 1.0f, 0, 0},            // 20:9
      {1440, 3200, 2400, 4.0f / 3, 0, 0},        // 20:9 at a higher density
      {1536, 2048, 1440, 1536.0f / 1080, 0, 0},  // a 4:3 tablet: shorter than the reference
      {1080, 3000, 2520, 1.0f, 0, 240},          // taller than 21:9: bands above and below
      {1920, 1080, 1440, 0.75f, 555, 0},         // landscape: the 4:3 shape, bands left and right
  };
  for (const Case& c : cases) {
    const CanvasFit fit = CanvasFit::For(c.width, c.height);
    EXPECT_FLOAT_EQ(fit.width, 1080) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(fit.height, c.canvasHeight) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(fit.offsetX, c.offsetX) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(fit.offsetY, c.offsetY) << c.width << "x" << c.height;
  }
}

TEST(CanvasFitTest, CanvasYPointsUpAndRoundTrips) {
  const CanvasFit fit = CanvasFit::For(1080, 3000);
  float x = 0, y = 0;
  fit.ToPixels(0, 0, x, y);  // bottom-left corner of the canvas
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 2760);
  fit.ToPixels(1080, 2520, x, y);  // top-right
  EXPECT_FLOAT_EQ(x, 1080);
  EXPECT_FLOAT_EQ(y, 240);
  float cx = 0, cy = 0;
  fit.ToPixels(123.5f, 456.25f, x, y);
  fit.ToCanvas(x, y, cx, cy);
  EXPECT_NEAR(cx, 123.5f, 1e-3);
  EXPECT_NEAR(cy, 456.25f, 1e-3);
}

TEST(CanvasFitTest, CanvasPixelRectCoversFractionalEdges) {
  const CanvasFit fit = CanvasFit::For(1001, 3100);
  int x, y, w, h;
  fit.CanvasPixelRect(x, y, w, h);
  EXPECT_LE(x, fit.offsetX);
  EXPECT_LE(y, fit.offsetY);
  EXPECT_GE(x + w, fit.offsetX + fit.width * fit.scale);
  EXPECT_GE(y + h, fit.offsetY + fit.height * fit.scale);
  EXPECT_LE(x + w, 1001);
  EXPECT_LE(y + h, 3100);
}

TEST(CanvasFitTest, AnEmptyOutputKeepsAUsableScale) {
  const CanvasFit fit = CanvasFit::For(0, 0);
  EXPECT_GT(fit.scale, 0);
  float x = 0, y = 0;
  fit.ToCanvas(10, 10, x, y);  // no division by zero
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

TEST(CanvasFitTest, SafeAreaInsetsTurnIntoCanvasUnitsLessTheMargins) {
  struct Case {
    int width, height;
    SafeInsets pixels, canvas;
  };
  const Case cases[] = {
      {1080, 2400, {120, 80}, {120, 80}},      // filled: pixels are canvas units
      {1440, 3200, {160, 120}, {120, 90}},     // 4/3 pixels a unit
      {1080, 3000, {300, 200}, {60, 0}},       // 240 px bands above and below keep most clear
      {1080, 1920, {-5, 0}, {0, 0}},           // nothing negative
      {1080, 1920, {5000, 5000}, {960, 960}},  // at most half the canvas each
  };
  for (const Case& c : cases) {
    const SafeInsets insets = ScreenArea::CanvasInsets(CanvasFit::For(c.width, c.height), c.pixels);
    EXPECT_FLOAT_EQ(insets.top, c.canvas.top) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(insets.bottom, c.canvas.bottom) << c.width << "x" << c.height;
  }
}

}  // namespace
