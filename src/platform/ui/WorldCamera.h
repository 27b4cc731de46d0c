#pragma once
// The orthographic world camera: one world unit is 192 canvas units, so it shows 10 world units of
// height on the reference canvas (1080 x 1920) and more on a taller screen, centred on its position. Conversions
// between screen pixels (y down), canvas units (y up, origin bottom-left) and world units (y up).
#include "platform/math/Vec2.h"

class WorldCamera {
 public:
  static constexpr float ViewHeight = 10;
  static constexpr float CanvasUnitsPerWorldUnit = 1920.0f / ViewHeight;

  static Vec2 Position() { return position; }
  static void SetPosition(Vec2 value) { position = value; }

  static Vec2 CanvasToWorld(Vec2 canvas);
  static Vec2 WorldToCanvas(Vec2 world);
  // Pixels of the current renderer's output (the reference size when there is none).
  static Vec2 ScreenToCanvas(Vec2 pixels);
  static Vec2 CanvasToScreen(Vec2 canvas);
  static Vec2 ScreenToWorld(Vec2 pixels) { return CanvasToWorld(ScreenToCanvas(pixels)); }
  static Vec2 WorldToScreen(Vec2 world) { return CanvasToScreen(WorldToCanvas(world)); }
  // Whether a canvas point lies on the canvas (the visible area).
  static bool IsCanvasPointVisible(Vec2 canvas);
  // The canvas point at the centre of the screen.
  static Vec2 ScreenCentreCanvas();

 private:
  static inline Vec2 position{0, 0};
};
