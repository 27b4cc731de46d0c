#pragma once
// One frame of recorded batches sent to SDL bare, as the renderer sent them (clip, blend, tint
// reset, geometry), between the renderer's own frame begin and end: what SDL alone costs.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Renderer.h"
#include "support/AllocationCounter.h"

inline void ReplayBare(Renderer& renderer, const std::vector<Renderer::Batch>& batches, Color clear) {
  SDL_Renderer* native = renderer.Native();
  renderer.BeginFrame();
  renderer.Clear(clear);
  for (const Renderer::Batch& batch : batches) {
    SDL_RenderSetClipRect(native, &batch.clip);
    if (batch.texture) {
      SDL_SetTextureBlendMode(batch.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(batch.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(batch.texture, 255);
    } else {
      SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(native, batch.texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                       batch.indices.data(), static_cast<int>(batch.indices.size()));
  }
  renderer.EndFrame();
}

// Allocations of replaying `frames` bare, after a few frames of warm-up.
inline uint64_t BareReplayAllocations(Renderer& renderer, const std::vector<std::vector<Renderer::Batch>>& frames,
                                      Color clear) {
  for (size_t i = 0; i < 10 && i < frames.size(); ++i) ReplayBare(renderer, frames[i], clear);
  AllocationScope bare;
  for (const auto& batches : frames) ReplayBare(renderer, batches, clear);
  return bare.Count();
}
