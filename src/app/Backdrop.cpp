/*
 * Draws straight to the renderer from a hook on the frame's draw phase, held while the component
 * is enabled.
 */
#include "app/Backdrop.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"

namespace {
constexpr float CaptionCanvasHeight = 96;  // canvas units
}

void Backdrop::OnEnable() {
  drawHook = Engine::Instance().AddHook(FramePhase::Draw, [this] { Draw(); });
}

void Backdrop::OnDisable() {
  // The hook captures this, so it must not outlive the component.
  Engine::Instance().RemoveHook(drawHook);
  drawHook = 0;
}

void Backdrop::Draw() const {
  Renderer* renderer = Renderer::Current();
  if (!renderer) return;
  int x = 0, y = 0, width = 0, height = 0;
  renderer->Fit().CanvasPixelRect(x, y, width, height);
  const SDL_FRect canvas{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                         static_cast<float>(height)};
  renderer->FillRect(canvas, color);
  if (caption.empty()) return;
  // Text is sized in pixels: at a canvas scale of 0.5 the 96 units become 48.
  const int pixelSize = static_cast<int>(CaptionCanvasHeight * renderer->CanvasScale());
  renderer->DrawText(caption, "Quicksand-Bold", pixelSize, Color::White(), canvas);
}
