#include "DrawRecorder.h"

#include <algorithm>
#include <optional>

extern "C" {
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderCopyF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double, const SDL_FPoint*,
                             SDL_RendererFlip);
int __real_SDL_RenderFillRectF(SDL_Renderer*, const SDL_FRect*);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
}

namespace {

struct Call {
  enum class Kind { Copy, Fill, Geometry } kind = Kind::Copy;
  SDL_Texture* texture = nullptr;
  std::optional<SDL_Rect> source;
  SDL_FRect target{};
  double angle = 0;
  std::optional<SDL_FPoint> centre;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color tint{255, 255, 255, 255};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

bool recording = false;
int issued = 0;
std::vector<Call> visible;
std::optional<SDL_Rect> clip;

bool Reaches(SDL_Renderer* renderer, const SDL_FRect& box) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  SDL_FRect area{0, 0, static_cast<float>(width), static_cast<float>(height)};
  if (clip)
    area = {static_cast<float>(clip->x), static_cast<float>(clip->y), static_cast<float>(clip->w),
            static_cast<float>(clip->h)};
  return box.x < area.x + area.w && box.x + box.w > area.x && box.y < area.y + area.h && box.y + box.h > area.y;
}

SDL_Color TintOf(SDL_Texture* texture) {
  SDL_Color tint{255, 255, 255, 255};
  if (texture) {
    SDL_GetTextureColorMod(texture, &tint.r, &tint.g, &tint.b);
    SDL_GetTextureAlphaMod(texture, &tint.a);
  }
  return tint;
}

void Record(SDL_Renderer* renderer, Call call, const SDL_FRect& box) {
  if (!recording) return;
  ++issued;
  if (!Reaches(renderer, box)) return;
  call.tint = TintOf(call.texture);
  visible.push_back(std::move(call));
}

SDL_FRect Whole(SDL_Renderer* renderer) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

extern "C" {
int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                          const SDL_Rect* target) {
  Call call;
  call.texture = texture;
  if (source) call.source = *source;
  call.target = target ? SDL_FRect{static_cast<float>(target->x), static_cast<float>(target->y),
                                   static_cast<float>(target->w), static_cast<float>(target->h)}
                       : Whole(renderer);
  Record(renderer, call, call.target);
  return __real_SDL_RenderCopy(renderer, texture, source, target);
}

int __wrap_SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                           const SDL_FRect* target) {
  Call call;
  call.texture = texture;
  if (source) call.source = *source;
  call.target = target ? *target : Whole(renderer);
  Record(renderer, call, call.target);
  return __real_SDL_RenderCopyF(renderer, texture, source, target);
}

int __wrap_SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                             const SDL_FRect* target, double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
  Call call;
  call.texture = texture;
  if (source) call.source = *source;
  call.target = target ? *target : Whole(renderer);
  call.angle = angle;
  if (centre) call.centre = *centre;
  call.flip = flip;
  Record(renderer, call, call.target);
  return __real_SDL_RenderCopyExF(renderer, texture, source, target, angle, centre, flip);
}

int __wrap_SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
  Call call;
  call.kind = Call::Kind::Fill;
  call.target = rect ? *rect : Whole(renderer);
  Uint8 r, g, b, a;
  SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
  if (recording) {
    ++issued;
    if (Reaches(renderer, call.target)) {
      call.tint = {r, g, b, a};
      visible.push_back(call);
    }
  }
  return __real_SDL_RenderFillRectF(renderer, rect);
}

int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                              const int* indices, int indexCount) {
  if (recording && count > 0) {
    Call call;
    call.kind = Call::Kind::Geometry;
    call.texture = texture;
    call.vertices.assign(vertices, vertices + count);
    if (indices) call.indices.assign(indices, indices + indexCount);
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < count; ++i) {
      x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
      y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
    }
    Record(renderer, std::move(call), {x0, y0, x1 - x0, y1 - y0});
  }
  return __real_SDL_RenderGeometry(renderer, texture, vertices, count, indices, indexCount);
}

int __wrap_SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  clip = rect ? std::optional<SDL_Rect>(*rect) : std::nullopt;
  return __real_SDL_RenderSetClipRect(renderer, rect);
}
}

void DrawRecorder::Start() {
  visible.clear();
  issued = 0;
  recording = true;
}

void DrawRecorder::Stop() { recording = false; }
int DrawRecorder::IssuedCalls() { return issued; }
int DrawRecorder::VisibleCalls() { return static_cast<int>(visible.size()); }

void DrawRecorder::ReplayFrame(SDL_Renderer* renderer) {
  SDL_SetRenderTarget(renderer, nullptr);
  __real_SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 135, 197, 232, 255);
  SDL_RenderClear(renderer);
  for (const Call& call : visible) {
    switch (call.kind) {
      case Call::Kind::Copy:
        SDL_SetTextureColorMod(call.texture, call.tint.r, call.tint.g, call.tint.b);
        SDL_SetTextureAlphaMod(call.texture, call.tint.a);
        __real_SDL_RenderCopyExF(renderer, call.texture, call.source ? &*call.source : nullptr, &call.target,
                                 call.angle, call.centre ? &*call.centre : nullptr, call.flip);
        break;
      case Call::Kind::Fill:
        SDL_SetRenderDrawColor(renderer, call.tint.r, call.tint.g, call.tint.b, call.tint.a);
        __real_SDL_RenderFillRectF(renderer, &call.target);
        break;
      case Call::Kind::Geometry:
        __real_SDL_RenderGeometry(renderer, call.texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                                  call.indices.empty() ? nullptr : call.indices.data(),
                                  static_cast<int>(call.indices.size()));
        break;
    }
  }
  SDL_RenderPresent(renderer);
}
