/*
 * Converts points between pixels, canvas units and world units, with the canvas centre standing
 * for the camera position. Canvas size and fit are read anew on each call, so results follow a
 * resize.
 */
#include "platform/ui/WorldCamera.h"

#include "platform/render/ScreenArea.h"

namespace {
CanvasFit CurrentFit() { return ScreenArea::Fit(); }
Vec2 Centre() { return ScreenArea::CanvasSize() / 2; }
}  // namespace

Vec2 WorldCamera::CanvasToWorld(Vec2 canvas) { return position + (canvas - Centre()) / CanvasUnitsPerWorldUnit; }
// With the camera at (0, 0) and a 1080 x 1920 canvas, world (1, 2) gives (540 + 192, 960 + 384) =
// (732, 1344).
Vec2 WorldCamera::WorldToCanvas(Vec2 world) { return Centre() + (world - position) * CanvasUnitsPerWorldUnit; }

Vec2 WorldCamera::ScreenToCanvas(Vec2 pixels) {
  Vec2 canvas;
  CurrentFit().ToCanvas(pixels.x, pixels.y, canvas.x, canvas.y);
  return canvas;
}

Vec2 WorldCamera::CanvasToScreen(Vec2 canvas) {
  Vec2 pixels;
  CurrentFit().ToPixels(canvas.x, canvas.y, pixels.x, pixels.y);
  return pixels;
}

bool WorldCamera::IsCanvasPointVisible(Vec2 canvas) {
  const Vec2 size = ScreenArea::CanvasSize();
  return canvas.x >= 0 && canvas.x <= size.x && canvas.y >= 0 && canvas.y <= size.y;
}

Vec2 WorldCamera::ScreenCentreCanvas() { return Centre(); }
