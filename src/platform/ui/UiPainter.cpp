/*
 * Draws rectangles, textures and triangle fans given in a transform's local space. Each call takes
 * the world matrix, maps local points to canvas and then to pixels, and passes the result to the
 * renderer. Upright placements use whole-pixel rectangles; rotated, skewed or mirrored ones are
 * sent as triangles, with FillRect handing its shape to DrawFan. Fully transparent tints draw
 * nothing.
 */
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/scene/RectTransform.h"

namespace {

// Exact comparison is meant: the slightest rotation or skew needs the triangle path, and a
// negative scale would lose its mirroring in a plain rectangle.
bool AxisAligned(const Affine2D& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

SDL_FPoint ToPixels(Renderer& renderer, const Affine2D& m, Vec2 local) {
  const Vec2 world = m.Apply(local);
  return renderer.CanvasToPixels(world.x, world.y);
}

SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

// Pixel rectangle of an axis-aligned placement (canvas y up -> pixels y down). Edges snap to
// whole pixels, so neighbouring parts (nine-slice pieces, rows) meet without gaps or overlaps.
SDL_FRect AlignedPixels(Renderer& renderer, const Affine2D& m, const Rect& local) {
  const SDL_FPoint a = ToPixels(renderer, m, local.Min());
  const SDL_FPoint b = ToPixels(renderer, m, local.Max());
  // Edges are rounded, not sizes: parts at 0..10.4 and 10.4..20.6 become 0..10 and 10..21, sharing
  // the edge at 10.
  const float x0 = std::round(std::min(a.x, b.x)), y0 = std::round(std::min(a.y, b.y));
  const float x1 = std::round(std::max(a.x, b.x)), y1 = std::round(std::max(a.y, b.y));
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

SDL_FRect UiPainter::PixelBounds(Renderer& renderer, const RectTransform& transform, const Rect& local) {
  const Affine2D m = transform.WorldMatrix();
  // All four corners are needed, since under rotation any of them can be the outermost. The box is
  // not snapped to whole pixels.
  const std::array<Vec2, 4> corners{local.Min(), Vec2{local.x, local.y + local.height}, local.Max(),
                                    Vec2{local.x + local.width, local.y}};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 c : corners) {
    const SDL_FPoint p = ToPixels(renderer, m, c);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void UiPainter::FillRect(Renderer& renderer, const RectTransform& transform, const Rect& local, Color color) {
  if (color.a <= 0 || local.width <= 0 || local.height <= 0) return;
  const Affine2D m = transform.WorldMatrix();
  if (AxisAligned(m)) {
    renderer.FillRect(AlignedPixels(renderer, m, local), color);
    return;
  }
  // The centre followed by the corners, with the first corner repeated to close the ring: six
  // points, four triangles.
  static const std::vector<Vec2> square{{0.5f, 0.5f}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
  DrawFan(renderer, transform, local, square, nullptr, color);
}

void UiPainter::DrawTexture(Renderer& renderer, const RectTransform& transform, const Rect& local, SDL_Texture* texture,
                            const SDL_Rect* source, Color tint) {
  if (!texture || tint.a <= 0 || local.width <= 0 || local.height <= 0) return;
  const Affine2D m = transform.WorldMatrix();
  if (AxisAligned(m)) {
    renderer.DrawTexture(texture, source, AlignedPixels(renderer, m, local), tint);
    return;
  }
  // Starting at 1 keeps the divisions below defined if the query fails.
  int tw = 1, th = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const SDL_Rect src = source ? *source : SDL_Rect{0, 0, tw, th};
  // Pixels to texture fractions: a source x of 32 in a texture 128 wide gives 0.25.
  const float u0 = static_cast<float>(src.x) / tw, v0 = static_cast<float>(src.y) / th;
  const float u1 = static_cast<float>(src.x + src.w) / tw, v1 = static_cast<float>(src.y + src.h) / th;
  const SDL_Color c = ToSdl(tint);
  const std::array<Vec2, 4> corners{Vec2{local.x, local.y}, Vec2{local.x, local.y + local.height}, local.Max(),
                                    Vec2{local.x + local.width, local.y}};
  // Local y runs up but v runs down, so the lower corners take v1 and the upper ones v0.
  const std::array<SDL_FPoint, 4> uv{SDL_FPoint{u0, v1}, SDL_FPoint{u0, v0}, SDL_FPoint{u1, v0}, SDL_FPoint{u1, v1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) vertices[i] = {ToPixels(renderer, m, corners[i]), c, uv[i]};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  renderer.DrawGeometry(texture, vertices, 4, indices, 6);
}

void UiPainter::DrawFan(Renderer& renderer, const RectTransform& transform, const Rect& local,
                        const std::vector<Vec2>& points, SDL_Texture* texture, Color tint) {
  if (points.size() < 3 || tint.a <= 0) return;
  const Affine2D m = transform.WorldMatrix();
  const SDL_Color c = ToSdl(tint);
  // Reused between draws: a fan drawn every frame allocates nothing.
  static std::vector<SDL_Vertex> vertices;
  static std::vector<int> indices;
  vertices.clear();
  indices.clear();
  for (Vec2 p : points) {
    // Points are fractions of the rectangle, (0, 0) at bottom left and (1, 1) at top right. They
    // double as coordinates over the whole texture, with v flipped.
    const Vec2 localPoint{local.x + p.x * local.width, local.y + p.y * local.height};
    vertices.push_back({ToPixels(renderer, m, localPoint), c, SDL_FPoint{p.x, 1 - p.y}});
  }
  // Every triangle starts at point 0, so n points give n - 2 triangles, and the outline must be
  // fully visible from that first point.
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    indices.push_back(0);
    indices.push_back(static_cast<int>(i));
    indices.push_back(static_cast<int>(i + 1));
  }
  renderer.DrawGeometry(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                        static_cast<int>(indices.size()));
}
