#include "platform/ui/WorldCamera.h"

#include "platform/render/CanvasFit.h"
#include "platform/render/Renderer.h"

namespace {
constexpr Vec2 Centre{CanvasFit::ReferenceWidth / 2, CanvasFit::ReferenceHeight / 2};

CanvasFit CurrentFit() {
  if (Renderer* renderer = Renderer::Current()) return renderer->Fit();
  return CanvasFit::For(static_cast<int>(CanvasFit::ReferenceWidth), static_cast<int>(CanvasFit::ReferenceHeight));
}
}  // namespace

Vec2 WorldCamera::CanvasToWorld(Vec2 canvas) { return position + (canvas - Centre) / CanvasUnitsPerWorldUnit; }
Vec2 WorldCamera::WorldToCanvas(Vec2 world) { return Centre + (world - position) * CanvasUnitsPerWorldUnit; }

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
  return canvas.x >= 0 && canvas.x <= CanvasFit::ReferenceWidth && canvas.y >= 0 &&
         canvas.y <= CanvasFit::ReferenceHeight;
}

Vec2 WorldCamera::ScreenCentreCanvas() { return Centre; }
