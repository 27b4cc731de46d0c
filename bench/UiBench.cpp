// A UI frame of 2,000 sprites and 500 unchanged labels against a bare SDL loop that copies the
// same textures to the same places; both run in the same process and report their ratio.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiPainter.h"

namespace {

// Sprites fill 40 columns 27 units apart and 50 rows; each is 40 units square, so neighbours
// overlap by 13 and blending has work to do.
constexpr int SpriteCount = 2000;
constexpr int LabelCount = 500;

std::string MakeAssets() {
  const auto root = std::filesystem::temp_directory_path() / "oxygrove-ui-bench";
  std::filesystem::create_directories(root / "art" / "bench");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the root path is handed to the renderer.
  std::ofstream(root / "art" / "bench" / "dot.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
                                                       "<circle cx='16' cy='16' r='14' fill='#4CAF50'/></svg>";
  return root.string();
}

using Clock = std::chrono::steady_clock;

void UiFrameAgainstBareSdl(benchmark::State& state) {
  // The hint has to come before SDL_InitSubSystem, which picks the video driver.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
  SDL_Renderer* native = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  // Either handle may be null here, and returning at once keeps the timed loop from running after
  // the error is set.
  if (!window || !native) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  auto renderer = std::make_unique<Renderer>(native, MakeAssets());
  Renderer::SetCurrent(renderer.get());
  Engine::Instance().Reset();

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  std::vector<Image*> images;
  for (int i = 0; i < SpriteCount; ++i) {
    GameObject* object = GameObject::Create("Sprite", canvas);
    object->Transform().Place({0, 0}, {0, 0}, {static_cast<float>(i % 40) * 27, static_cast<float>(i / 40) * 27 + 400},
                              {40, 40});
    auto* image = object->AddComponent<Image>();
    image->SetSprite("bench/dot");
    images.push_back(image);
  }
  std::vector<Label*> labels;
  for (int i = 0; i < LabelCount; ++i) {
    GameObject* object = GameObject::Create("Label", canvas);
    object->Transform().Place({0, 0}, {0, 0}, {static_cast<float>(i % 10) * 108, static_cast<float>(i / 10) * 38},
                              {108, 38});
    auto* label = object->AddComponent<Label>();
    label->SetFontSize(24);
    // Every label has its own text, from +0 to +18463, so no two can share one rendered string.
    label->SetText("+" + std::to_string(i * 37));
    labels.push_back(label);
  }
  // The step is a fixed sixtieth of a second, however long the frame really took.
  auto uiFrame = [&] {
    renderer->BeginFrame();
    renderer->Clear(Color::Black());
    Engine::Instance().Step(1.0f / 60);
    renderer->EndFrame();
  };
  uiFrame();  // rasterises and caches everything once

  // The bare loop copies the very textures the UI drew, to the same pixel rectangles.
  struct Copy {
    SDL_Texture* texture;
    SDL_FRect target;
  };
  std::vector<Copy> copies;
  const float scale = renderer->CanvasScale();
  for (Image* image : images) {
    const SDL_FRect target =
        UiPainter::PixelBounds(*renderer, image->Owner().Transform(), image->Owner().Transform().GetRect());
    // Adding 0.5 before the cast rounds to the nearest pixel: at a scale of 0.5, 40 units give
    // 20.5, cut to 20.
    copies.push_back(
        {renderer->Sprite("bench/dot", static_cast<int>(40 * scale + 0.5f), static_cast<int>(40 * scale + 0.5f)),
         target});
  }
  for (Label* label : labels) {
    int w = 0, h = 0;
    SDL_Texture* texture =
        renderer->TextTexture(label->Text(), label->Font(), static_cast<int>(24 * scale + 0.5f), w, h);
    SDL_FRect box = UiPainter::PixelBounds(*renderer, label->Owner().Transform(), label->Owner().Transform().GetRect());
    // Centres the text in its box: a 20-pixel text in a 54-pixel box starts 17 pixels in.
    copies.push_back(
        {texture, {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, static_cast<float>(w), static_cast<float>(h)}});
  }
  // Begins, clears and ends as uiFrame does, so the two differ only in what lies between.
  auto bareFrame = [&] {
    renderer->BeginFrame();
    renderer->Clear(Color::Black());
    for (const auto& copy : copies) {
      // SDL keeps blend mode and modulation on the texture, so they are set before each copy and
      // their cost counts in the bare figure.
      SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(copy.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(copy.texture, 255);
      SDL_RenderCopyF(native, copy.texture, nullptr, &copy.target);
    }
    renderer->EndFrame();
  };

  double uiSeconds = 0, bareSeconds = 0;
  // The two frames alternate within each iteration, so a change in machine speed falls on both
  // sums alike.
  for (auto _ : state) {
    auto t0 = Clock::now();
    uiFrame();
    auto t1 = Clock::now();
    bareFrame();
    auto t2 = Clock::now();
    uiSeconds += std::chrono::duration<double>(t1 - t0).count();
    bareSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  // Seconds over all iterations become milliseconds per frame: 0.3 s over 60 iterations is 5 ms.
  state.counters["ui_ms"] = uiSeconds / n * 1000;
  state.counters["bare_sdl_ms"] = bareSeconds / n * 1000;
  state.counters["ratio"] = bareSeconds > 0 ? uiSeconds / bareSeconds : 0;

  // Teardown runs from user to owner: scene objects first, then the current-renderer pointer, the
  // Renderer, and last the SDL renderer and window it draws through.
  Engine::Instance().Reset();
  TweenManager::Clear();
  Renderer::SetCurrent(nullptr);
  renderer.reset();
  SDL_DestroyRenderer(native);
  SDL_DestroyWindow(window);
}

}  // namespace

// The benchmark's own time column covers both frames together; the counters separate them.
BENCHMARK(UiFrameAgainstBareSdl)->Unit(benchmark::kMillisecond)->Iterations(60);
