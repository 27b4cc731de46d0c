#pragma once
// What a graphic draws with: the renderer and the opacity inherited from canvas groups above it.
class Renderer;

struct UiDrawContext {
  Renderer& renderer;
  float alpha = 1;
};
