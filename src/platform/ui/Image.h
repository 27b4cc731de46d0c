#pragma once
// A sprite (SVG or PNG art by path under assets/art, rasterised at the size it is drawn) or, with
// no sprite, a plain rectangle of its colour. Simple (optionally keeping the sprite's aspect),
// nine-sliced (corners keep their size, edges and centre stretch) or filled (horizontal, vertical
// or radial over 360 degrees, by a fill amount 0..1).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/ui/Graphic.h"

class Renderer;

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: Left, Right; Vertical: Bottom, Top; Radial360: Bottom, Right, Top, Left.
  enum class FillOrigin {
    Left = 0,
    Right = 1,
    Bottom = 0,
    Top = 1,
    RadialBottom = 0,
    RadialRight = 1,
    RadialTop = 2,
    RadialLeft = 3
  };

  const std::string& Sprite() const { return sprite; }
  void SetSprite(std::string name);
  Type GetType() const { return type; }
  void SetType(Type value) { type = value; }
  bool PreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool value) { preserveAspect = value; }

  // Nine-slice: the sprite is rasterised at `designSize` canvas units; `border` units of it at
  // each side (left, bottom, right, top) keep their size.
  void SetSliced(Vec2 designSize, float left, float bottom, float right, float top);

  FillMethod GetFillMethod() const { return fillMethod; }
  void SetFillMethod(FillMethod value) { fillMethod = value; }
  int GetFillOrigin() const { return fillOrigin; }
  void SetFillOrigin(int value) { fillOrigin = value; }
  bool FillClockwise() const { return fillClockwise; }
  void SetFillClockwise(bool value) { fillClockwise = value; }
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float value) { fillAmount = value < 0 ? 0 : (value > 1 ? 1 : value); }
  // Shorthand: Filled with this method and origin.
  void SetFilled(FillMethod method, int origin = 0, float amount = 1);

  void Draw(UiDrawContext& context) override;
  // Rasterises `name` at the size this image would draw it now, ahead of the frame that first
  // shows it (a simple image only; others are made as they draw).
  void Prepare(const std::string& name) const;

  // The polygon of a radial fill: points in 0..1 of the rectangle, centre first (empty for 0).
  static std::vector<Vec2> RadialFan(float amount, int origin, bool clockwise);
  static void RadialFan(float amount, int origin, bool clockwise, std::vector<Vec2>& points);

 private:
  // Where a simple image draws `name`: its rectangle, narrowed to the sprite's shape if it keeps it.
  Rect SimpleRect(Renderer& renderer, const std::string& name) const;
  void DrawSimple(UiDrawContext& context, const Color& color);
  void DrawSliced(UiDrawContext& context, const Color& color);
  void DrawFilled(UiDrawContext& context, const Color& color);

  std::string sprite;
  uint32_t spriteId = 0;  // the renderer's number for `sprite`, found once
  Type type = Type::Simple;
  bool preserveAspect = false;
  Vec2 sliceDesignSize{100, 100};
  float sliceLeft = 0, sliceBottom = 0, sliceRight = 0, sliceTop = 0;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
};
