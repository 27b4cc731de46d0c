#pragma once
// Fits the canvas (y up, origin at its bottom-left corner) into an output of some pixel size. The
// canvas keeps the reference width of 1080 units and takes the output's shape, so a portrait
// screen from a 4:3 tablet to a 21:9 phone is filled edge to edge; outside that range (a landscape
// window) the nearest allowed shape is fitted uniformly, centred, the margin left to the background.
struct CanvasFit {
  static constexpr float ReferenceWidth = 1080;
  static constexpr float ReferenceHeight = 1920;
  static constexpr float MinHeight = ReferenceWidth * 4 / 3;   // a 4:3 tablet held upright
  static constexpr float MaxHeight = ReferenceWidth * 21 / 9;  // the tallest phones

  float width = ReferenceWidth, height = ReferenceHeight;  // the canvas in canvas units
  float scale = 1;                                         // pixels per canvas unit
  float offsetX = 0, offsetY = 0;                          // pixel position of the canvas' top-left corner
  int pixelWidth = 0, pixelHeight = 0;

  static CanvasFit For(int pixelWidth, int pixelHeight);

  // Canvas units (y up) to pixels (y down) and back.
  void ToPixels(float canvasX, float canvasY, float& pixelX, float& pixelY) const;
  void ToCanvas(float pixelX, float pixelY, float& canvasX, float& canvasY) const;

  // The canvas' own area in pixels, rounded outwards to whole pixels.
  void CanvasPixelRect(int& x, int& y, int& pixelsWide, int& pixelsHigh) const;
};
