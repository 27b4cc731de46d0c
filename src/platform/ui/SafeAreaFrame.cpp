/*
 * Stretches the rectangle over its parent, less the top and bottom insets, and does so again when
 * they change.
 */
#include "platform/ui/SafeAreaFrame.h"

#include "platform/scene/RectTransform.h"

void SafeAreaFrame::Awake() { Apply(ScreenArea::CanvasInsets()); }

void SafeAreaFrame::Update() {
  if (const SafeInsets insets = ScreenArea::CanvasInsets(); insets != applied) Apply(insets);
}

void SafeAreaFrame::Apply(SafeInsets insets) {
  applied = insets;
  RectTransform& rect = Transform();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetPivot({0.5f, 0.5f});
  // Top 100 and bottom 40 give -140 here, then a shift of -30.
  rect.SetSizeDelta({0, -(insets.top + insets.bottom)});
  rect.SetAnchoredPosition({0, (insets.bottom - insets.top) / 2});
}
