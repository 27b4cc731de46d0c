#pragma once
// The screen the canvas is drawn on: how the canvas fits the current output, its size in canvas
// units, and the strips at its top and bottom that a notch or a home indicator covers (the safe
// area's insets). Insets come from the platform where SDL reports them and can be set for tests
// (--safe-area T,B); they are pixels of the output, measured from its edges.
#include "platform/math/Vec2.h"
#include "platform/render/CanvasFit.h"

struct SafeInsets {
  float top = 0, bottom = 0;
  bool operator==(const SafeInsets&) const = default;
};

class ScreenArea {
 public:
  // The current renderer's fit; the reference canvas when nothing draws (model and scene tests).
  static CanvasFit Fit();
  static Vec2 CanvasSize();

  // Insets in output pixels; negative values count as 0.
  static void SetInsetPixels(SafeInsets pixels);
  static SafeInsets InsetPixels() { return insetPixels; }
  // The same in canvas units, less what a margin around the canvas already keeps clear.
  static SafeInsets CanvasInsets();
  static SafeInsets CanvasInsets(const CanvasFit& fit, SafeInsets pixels);

 private:
  static inline SafeInsets insetPixels{};
};
