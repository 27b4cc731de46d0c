#pragma once
// Base of everything the UI draws (images, labels, particles). Drawn by the UiRenderer in canvas
// order; a raycast target takes pointer hits over its rectangle. The colour is the graphic's
// own; a control's state tint (pressed, disabled) multiplies it without replacing it.
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiDrawContext.h"

class Graphic : public Component {
 public:
  const Color& GetColor() const { return color; }
  virtual void SetColor(const Color& value) { color = value; }
  void SetAlpha(float alpha) { SetColor(color.WithAlpha(alpha)); }
  const Color& StateTint() const { return stateTint; }
  void SetStateTint(const Color& tint) { stateTint = tint; }
  // The colour drawn: own colour, state tint and the opacity inherited from canvas groups.
  Color DrawColor(const UiDrawContext& context) const;

  bool RaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool value) { raycastTarget = value; }
  // Whether a canvas point (world space of the UI) lies on the graphic.
  virtual bool HitTest(Vec2 canvasPoint) const;

  virtual void Draw(UiDrawContext& context) = 0;
  // The canvas rectangle the graphic draws inside (its object's rectangle by default); false when
  // it may draw anywhere, so that it is never left out for lying outside a mask.
  virtual bool DrawBounds(Rect& canvasBounds) const;

 protected:
  void Awake() override;

 private:
  Color color = Color::White();
  Color stateTint = Color::White();
  bool raycastTarget = true;
};
