/*
 * Maps between canvas units and output pixels: For picks the canvas height, one scale and the
 * offsets, and the other methods apply them.
 */
#include "platform/render/CanvasFit.h"

#include <algorithm>
#include <cmath>

CanvasFit CanvasFit::For(int pixelWidth, int pixelHeight) {
  CanvasFit fit;
  fit.pixelWidth = pixelWidth;
  fit.pixelHeight = pixelHeight;
  // An output without area keeps the defaults, whose scale of 1 keeps ToCanvas from dividing by
  // zero.
  if (pixelWidth <= 0 || pixelHeight <= 0) return fit;
  const float shapeHeight = ReferenceWidth * static_cast<float>(pixelHeight) / static_cast<float>(pixelWidth);
  // A 1920x1080 window asks for a height of 607.5, which is raised to 1440; the scale is then
  // min(1.78, 0.75) = 0.75 and the side margins are 555 pixels each.
  fit.height = std::clamp(shapeHeight, MinHeight, MaxHeight);
  fit.scale = std::min(pixelWidth / fit.width, pixelHeight / fit.height);
  fit.offsetX = (pixelWidth - fit.width * fit.scale) / 2;
  fit.offsetY = (pixelHeight - fit.height * fit.scale) / 2;
  return fit;
}

void CanvasFit::ToPixels(float canvasX, float canvasY, float& pixelX, float& pixelY) const {
  pixelX = offsetX + canvasX * scale;
  pixelY = offsetY + (height - canvasY) * scale;
}

void CanvasFit::ToCanvas(float pixelX, float pixelY, float& canvasX, float& canvasY) const {
  canvasX = (pixelX - offsetX) / scale;
  canvasY = height - (pixelY - offsetY) / scale;
}

void CanvasFit::CanvasPixelRect(int& x, int& y, int& pixelsWide, int& pixelsHigh) const {
  const float left = std::floor(offsetX), top = std::floor(offsetY);
  const float right = std::ceil(offsetX + width * scale);
  const float bottom = std::ceil(offsetY + height * scale);
  x = static_cast<int>(left);
  y = static_cast<int>(top);
  pixelsWide = static_cast<int>(right - left);
  pixelsHigh = static_cast<int>(bottom - top);
}
