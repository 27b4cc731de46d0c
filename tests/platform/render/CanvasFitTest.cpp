#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/CanvasFit.h"

namespace {

TEST(CanvasFitTest, FitsTheCanvasUniformlyAndCentresIt) {
  struct Case {
    int width, height;
    float scale, offsetX, offsetY;
  };
  const Case cases[] = {
      {1080, 1920, 1.0f, 0, 0},           // the reference size
      {540, 960, 0.5f, 0, 0},             // the default window
      {1080, 2400, 1.0f, 0, 240},         // a taller phone: bands above and below
      {1920, 1080, 0.5625f, 656.25f, 0},  // landscape: bands left and right
  };
  for (const Case& c : cases) {
    const CanvasFit fit = CanvasFit::For(c.width, c.height);
    EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(fit.offsetX, c.offsetX) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(fit.offsetY, c.offsetY) << c.width << "x" << c.height;
  }
}

TEST(CanvasFitTest, CanvasYPointsUpAndRoundTrips) {
  const CanvasFit fit = CanvasFit::For(1080, 2400);
  float x = 0, y = 0;
  fit.ToPixels(0, 0, x, y);  // bottom-left corner of the canvas
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 2160);
  fit.ToPixels(1080, 1920, x, y);  // top-right
  EXPECT_FLOAT_EQ(x, 1080);
  EXPECT_FLOAT_EQ(y, 240);
  float cx = 0, cy = 0;
  fit.ToPixels(123.5f, 456.25f, x, y);
  fit.ToCanvas(x, y, cx, cy);
  EXPECT_NEAR(cx, 123.5f, 1e-3);
  EXPECT_NEAR(cy, 456.25f, 1e-3);
}

TEST(CanvasFitTest, CanvasPixelRectCoversFractionalEdges) {
  const CanvasFit fit = CanvasFit::For(1001, 1700);
  int x, y, w, h;
  fit.CanvasPixelRect(x, y, w, h);
  EXPECT_LE(x, fit.offsetX);
  EXPECT_LE(y, fit.offsetY);
  EXPECT_GE(x + w, fit.offsetX + CanvasFit::ReferenceWidth * fit.scale);
  EXPECT_GE(y + h, fit.offsetY + CanvasFit::ReferenceHeight * fit.scale);
  EXPECT_LE(x + w, 1001);
  EXPECT_LE(y + h, 1700);
}

TEST(CanvasFitTest, AnEmptyOutputKeepsAUsableScale) {
  const CanvasFit fit = CanvasFit::For(0, 0);
  EXPECT_GT(fit.scale, 0);
  float x = 0, y = 0;
  fit.ToCanvas(10, 10, x, y);  // no division by zero
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

}  // namespace
