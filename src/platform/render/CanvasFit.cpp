#include "platform/render/CanvasFit.h"

#include <algorithm>
#include <cmath>

CanvasFit CanvasFit::For(int pixelWidth, int pixelHeight) {
  CanvasFit fit;
  fit.pixelWidth = pixelWidth;
  fit.pixelHeight = pixelHeight;
  if (pixelWidth <= 0 || pixelHeight <= 0) return fit;
  fit.scale = std::min(pixelWidth / ReferenceWidth, pixelHeight / ReferenceHeight);
  fit.offsetX = (pixelWidth - ReferenceWidth * fit.scale) / 2;
  fit.offsetY = (pixelHeight - ReferenceHeight * fit.scale) / 2;
  return fit;
}

void CanvasFit::ToPixels(float canvasX, float canvasY, float& pixelX, float& pixelY) const {
  pixelX = offsetX + canvasX * scale;
  pixelY = offsetY + (ReferenceHeight - canvasY) * scale;
}

void CanvasFit::ToCanvas(float pixelX, float pixelY, float& canvasX, float& canvasY) const {
  canvasX = (pixelX - offsetX) / scale;
  canvasY = ReferenceHeight - (pixelY - offsetY) / scale;
}

void CanvasFit::CanvasPixelRect(int& x, int& y, int& width, int& height) const {
  const float left = std::floor(offsetX), top = std::floor(offsetY);
  const float right = std::ceil(offsetX + ReferenceWidth * scale);
  const float bottom = std::ceil(offsetY + ReferenceHeight * scale);
  x = static_cast<int>(left);
  y = static_cast<int>(top);
  width = static_cast<int>(right - left);
  height = static_cast<int>(bottom - top);
}
