#pragma once
// Draws rectangles and textures of a RectTransform's local space into the renderer: axis-aligned
// placements as plain copies, rotated or flipped ones as triangles.
#include <SDL.h>

#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/render/Color.h"

class RectTransform;
class Renderer;

class UiPainter {
 public:
  // A local rectangle of `transform` filled with a colour.
  static void FillRect(Renderer& renderer, const RectTransform& transform, const Rect& local, Color color);
  // A texture (or its `source` part, in texture pixels) stretched over a local rectangle.
  static void DrawTexture(Renderer& renderer, const RectTransform& transform, const Rect& local, SDL_Texture* texture,
                          const SDL_Rect* source, Color tint);
  // A triangle fan over a local rectangle: points in 0..1 of the rectangle (y up), the first is
  // the centre; the texture (may be null) is mapped over the whole rectangle.
  static void DrawFan(Renderer& renderer, const RectTransform& transform, const Rect& local,
                      const std::vector<Vec2>& points, SDL_Texture* texture, Color tint);
  // A local rectangle as a pixel rectangle (the bounds of its corners).
  static SDL_FRect PixelBounds(Renderer& renderer, const RectTransform& transform, const Rect& local);
};
