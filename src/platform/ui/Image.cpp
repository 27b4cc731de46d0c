/*
 * Draws a sprite or plain rectangle in one of three ways, chosen by the type in Draw. Each way
 * turns the object's local rectangle into target and source areas: canvas units times the canvas
 * scale give the pixel size at which the renderer is asked for the sprite, and UiPainter draws the
 * result. The setters only store values, so a change shows at the next draw. A radial fill is
 * drawn as a polygon built by RadialFan.
 */
#include "platform/ui/Image.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiPainter.h"

namespace {

// The sprite's own size (for keeping its aspect), read once per name.
Vec2 NaturalSize(Renderer& renderer, const std::string& name) {
  // Shared by all images and never emptied. A name that loads from neither file is kept as 1 by 1,
  // so it counts as square and is not looked for again.
  static std::map<std::string, Vec2> sizes;
  auto found = sizes.find(name);
  if (found != sizes.end()) return found->second;
  Vec2 size{1, 1};
  for (const char* extension : {".svg", ".png"}) {
    const std::string path = renderer.AssetsRoot() + "/art/" + name + extension;
    if (SDL_Surface* surface = IMG_Load(path.c_str())) {
      size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
      SDL_FreeSurface(surface);
      break;
    }
  }
  sizes[name] = size;
  return size;
}

int PixelsFor(float canvasUnits, float scale) {
  // At least one pixel: 0.3 units at scale 1 would round to 0 and ask for an empty texture.
  return std::max(1, static_cast<int>(std::lround(canvasUnits * scale)));
}

}  // namespace

void Image::SetSprite(std::string name) {
  if (name == sprite) return;
  sprite = std::move(name);
  spriteId = Renderer::SpriteId(sprite);
}

void Image::SetSliced(Vec2 designSize, float left, float bottom, float right, float top) {
  type = Type::Sliced;
  sliceDesignSize = designSize;
  sliceLeft = left;
  sliceBottom = bottom;
  sliceRight = right;
  sliceTop = top;
}

void Image::SetFilled(FillMethod method, int origin, float amount) {
  type = Type::Filled;
  fillMethod = method;
  fillOrigin = origin;
  SetFillAmount(amount);
}

void Image::Draw(UiDrawContext& context) {
  const Color color = DrawColor(context);
  if (color.a <= 0) return;
  switch (type) {
    case Type::Simple: DrawSimple(context, color); break;
    case Type::Sliced: DrawSliced(context, color); break;
    case Type::Filled: DrawFilled(context, color); break;
  }
}

Rect Image::SimpleRect(Renderer& renderer, const std::string& name) const {
  Rect rect = Owner().Transform().GetRect();
  if (preserveAspect) {
    const Vec2 natural = NaturalSize(renderer, name);
    const float aspect = natural.x / std::max(1.0f, natural.y);
    // A rectangle wider than the sprite loses width, any other loses height, and the rest is split
    // evenly on both sides. For a square sprite in 200 by 100, the ratio 2 exceeds 1, so the width
    // becomes 100 and x moves by 50.
    if (rect.width / std::max(1e-6f, rect.height) > aspect) {
      const float width = rect.height * aspect;
      rect.x += (rect.width - width) / 2;
      rect.width = width;
    } else {
      const float height = rect.width / aspect;
      rect.y += (rect.height - height) / 2;
      rect.height = height;
    }
  }
  return rect;
}

void Image::DrawSimple(UiDrawContext& context, const Color& color) {
  Renderer& renderer = context.renderer;
  const RectTransform& t = Owner().Transform();
  if (sprite.empty()) {
    UiPainter::FillRect(renderer, t, t.GetRect(), color);
    return;
  }
  const Rect rect = SimpleRect(renderer, sprite);
  const float scale = renderer.CanvasScale();
  SDL_Texture* texture = renderer.Sprite(spriteId, PixelsFor(rect.width, scale), PixelsFor(rect.height, scale));
  UiPainter::DrawTexture(renderer, t, rect, texture, nullptr, color);
}

void Image::Prepare(const std::string& name) const {
  Renderer* renderer = Renderer::Current();
  if (!renderer || name.empty() || type != Type::Simple) return;
  // The same rectangle and rounding as in DrawSimple, so that the size asked for here is the one
  // the draw will ask for. Resizing the object in between makes the sizes differ.
  const Rect rect = SimpleRect(*renderer, name);
  const float scale = renderer->CanvasScale();
  renderer->Sprite(Renderer::SpriteId(name), PixelsFor(rect.width, scale), PixelsFor(rect.height, scale));
}

void Image::DrawSliced(UiDrawContext& context, const Color& color) {
  Renderer& renderer = context.renderer;
  const RectTransform& t = Owner().Transform();
  const Rect rect = t.GetRect();
  if (sprite.empty()) {
    UiPainter::FillRect(renderer, t, rect, color);
    return;
  }
  const float scale = renderer.CanvasScale();
  const int tw = PixelsFor(sliceDesignSize.x, scale), th = PixelsFor(sliceDesignSize.y, scale);
  SDL_Texture* texture = renderer.Sprite(spriteId, tw, th);
  // Borders shrink together when the rectangle is smaller than both of them.
  const float fitX = std::min(1.0f, rect.width / std::max(1e-6f, sliceLeft + sliceRight));
  // Borders of 30 and 30 in a height of 40 give a factor of 40/60, so each is drawn 20 high and
  // the middle row all but vanishes.
  const float fitY = std::min(1.0f, rect.height / std::max(1e-6f, sliceBottom + sliceTop));
  const float l = sliceLeft * fitX, r = sliceRight * fitX, b = sliceBottom * fitY, tp = sliceTop * fitY;
  const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + b, rect.y + rect.height - tp, rect.y + rect.height};
  // Source columns and rows in texture pixels (rows from the top).
  const int sl = PixelsFor(sliceLeft, scale), sr = PixelsFor(sliceRight, scale);
  const int sb = PixelsFor(sliceBottom, scale), st = PixelsFor(sliceTop, scale);
  // The max keeps the cuts in order when the borders overlap in the texture: with a width of 50
  // and borders of 30, the third cut moves from 20 to 30 and the middle column is empty.
  const int sxs[4] = {0, sl, std::max(sl, tw - sr), tw};
  const int sys[4] = {th, std::max(st, th - sb), st, 0};  // bottom .. top as pixel rows
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Rect part{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      // Canvas rows go up while pixel rows go down, so the source of a row starts at its upper
      // cut, sys[row + 1].
      const SDL_Rect source{sxs[column], sys[row + 1], sxs[column + 1] - sxs[column], sys[row] - sys[row + 1]};
      if (part.width <= 0 || part.height <= 0 || source.w <= 0 || source.h <= 0) continue;
      UiPainter::DrawTexture(renderer, t, part, texture, &source, color);
    }
  }
}

void Image::DrawFilled(UiDrawContext& context, const Color& color) {
  Renderer& renderer = context.renderer;
  const RectTransform& t = Owner().Transform();
  const Rect rect = t.GetRect();
  if (fillAmount <= 0) return;
  const float scale = renderer.CanvasScale();
  // Sized for the whole rectangle, not the filled part, so a changing fill amount keeps asking for
  // the same texture size.
  const int tw = PixelsFor(rect.width, scale), th = PixelsFor(rect.height, scale);
  SDL_Texture* texture = sprite.empty() ? nullptr : renderer.Sprite(spriteId, tw, th);
  if (fillMethod == FillMethod::Radial360) {
    // Shared by all images, so its points hold only until the next radial draw; RadialFan clears
    // it first.
    static std::vector<Vec2> fan;  // reused: a ring drawn every frame allocates nothing
    RadialFan(fillAmount, fillOrigin, fillClockwise, fan);
    UiPainter::DrawFan(renderer, t, rect, fan, texture, color);
    return;
  }
  Rect part = rect;
  SDL_Rect source{0, 0, tw, th};
  if (fillMethod == FillMethod::Horizontal) {
    part.width = rect.width * fillAmount;
    // The source is cut by the same share as the target, so the sprite is uncovered rather than
    // squeezed: 0.25 of 200 pixels takes 50. At least one pixel column stays for a tiny fill.
    source.w = std::max(1, static_cast<int>(std::lround(tw * fillAmount)));
    if (fillOrigin == static_cast<int>(FillOrigin::Right)) {
      part.x = rect.x + rect.width - part.width;
      source.x = tw - source.w;
    }
  } else {
    part.height = rect.height * fillAmount;
    source.h = std::max(1, static_cast<int>(std::lround(th * fillAmount)));
    if (fillOrigin == static_cast<int>(FillOrigin::Top)) {
      part.y = rect.y + rect.height - part.height;
    } else {
      source.y = th - source.h;  // pixel rows run from the top
    }
  }
  if (texture) {
    UiPainter::DrawTexture(renderer, t, part, texture, &source, color);
  } else {
    UiPainter::FillRect(renderer, t, part, color);
  }
}

std::vector<Vec2> Image::RadialFan(float amount, int origin, bool clockwise) {
  std::vector<Vec2> points;
  RadialFan(amount, origin, clockwise, points);
  return points;
}

void Image::RadialFan(float amount, int origin, bool clockwise, std::vector<Vec2>& points) {
  points.clear();
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  constexpr float Pi = std::numbers::pi_v<float>;
  // Start angle of each origin (counter-clockwise from +x): bottom, right, top, left.
  const float starts[4] = {-Pi / 2, 0, Pi / 2, Pi};
  const float start = starts[std::clamp(origin, 0, 3)];
  const float sweep = amount * 2 * Pi * (clockwise ? -1.0f : 1.0f);
  // The point where a ray from the centre leaves the unit square.
  auto edgePoint = [](float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    // Stretches the ray until its longer component is 0.5. At 45 degrees both are about 0.707, so
    // k is about 0.707 and the point is the corner (1, 1).
    const float k = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return Vec2{0.5f + dx * k, 0.5f + dy * k};
  };
  points.push_back({0.5f, 0.5f});
  points.push_back(edgePoint(start));
  // Square corners crossed on the way: at 45 + 90k degrees.
  const float step = Pi / 2;
  const float direction = clockwise ? -1.0f : 1.0f;
  // The floor finds the last corner at or before the start angle: from the bottom, -90 degrees, it
  // gives -135. That is the first corner clockwise; counter-clockwise starts one step later, at
  // -45.
  float corner = Pi / 4 + step * std::floor((start - Pi / 4) / step);
  if (!clockwise) corner += step;
  if (clockwise && std::abs(corner - start) < 1e-5f) corner -= step;
  // Stops just short of the end angle, so a corner lying there is not added twice. Half a turn
  // clockwise from the bottom passes corners 45 and 135 degrees on, then ends at the top: five
  // points with the centre.
  while ((corner - start) * direction < std::abs(sweep) - 1e-5f && (corner - start) * direction > 0) {
    points.push_back(edgePoint(corner));
    corner += step * direction;
  }
  points.push_back(edgePoint(start + sweep));
}
