#pragma once
// Fits the reference canvas (1080 x 1920 units, y up, origin at its bottom-left corner) into an
// output of some pixel size: uniform scale, centred, the margin left to the background.
struct CanvasFit {
  static constexpr float ReferenceWidth = 1080;
  static constexpr float ReferenceHeight = 1920;

  float scale = 1;                 // pixels per canvas unit
  float offsetX = 0, offsetY = 0;  // pixel position of the canvas' top-left corner
  int pixelWidth = 0, pixelHeight = 0;

  static CanvasFit For(int pixelWidth, int pixelHeight);

  // Canvas units (y up) to pixels (y down) and back.
  void ToPixels(float canvasX, float canvasY, float& pixelX, float& pixelY) const;
  void ToCanvas(float pixelX, float pixelY, float& canvasX, float& canvasY) const;

  // The canvas' own area in pixels, rounded outwards to whole pixels.
  void CanvasPixelRect(int& x, int& y, int& width, int& height) const;
};
