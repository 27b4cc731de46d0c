/*
 * Converts the screen's inset pixels to canvas units through the current fit, counting only the
 * part that reaches past the canvas's edge into it.
 */
#include "platform/render/ScreenArea.h"

#include <algorithm>

#include "platform/render/Renderer.h"

CanvasFit ScreenArea::Fit() {
  if (Renderer* renderer = Renderer::Current()) return renderer->Fit();
  return CanvasFit::For(static_cast<int>(CanvasFit::ReferenceWidth), static_cast<int>(CanvasFit::ReferenceHeight));
}

Vec2 ScreenArea::CanvasSize() {
  const CanvasFit fit = Fit();
  return {fit.width, fit.height};
}

void ScreenArea::SetInsetPixels(SafeInsets pixels) {
  insetPixels = {std::max(pixels.top, 0.0f), std::max(pixels.bottom, 0.0f)};
}

SafeInsets ScreenArea::CanvasInsets() { return CanvasInsets(Fit(), insetPixels); }

SafeInsets ScreenArea::CanvasInsets(const CanvasFit& fit, SafeInsets pixels) {
  if (fit.scale <= 0) return {};
  // The band above and below a letterboxed canvas already lies outside it.
  const float below = fit.pixelHeight - fit.offsetY - fit.height * fit.scale;
  // Half the height each, so the two insets together cannot exceed the canvas.
  const float limit = fit.height / 2;
  // At scale 0.5 with offsetY 40, a top inset of 100 pixels covers (100 - 40) / 0.5 = 120 units;
  // one of 30 gives 0.
  return {std::clamp((pixels.top - fit.offsetY) / fit.scale, 0.0f, limit),
          std::clamp((pixels.bottom - below) / fit.scale, 0.0f, limit)};
}
