// A headless frame drawing N sprites through the Renderer (sprite cache lookup, tinting, the
// off-screen frame copied to the window) against a bare SDL loop drawing the same texture the
// same number of times straight to the window. Reports both frame times and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/render/Renderer.h"

namespace {

namespace fs = std::filesystem;

constexpr int SpriteSide = 64;

// Owns the window, its software renderer and a temporary asset folder holding one SVG sprite. A
// failed creation leaves native null, so callers check it before drawing.
struct HeadlessWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* native = nullptr;
  fs::path assets;

  HeadlessWindow() {
    // Set before the video subsystem starts, because SDL picks its driver during that call.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    native = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    // The process id keeps two runs at the same time out of each other's folder.
    assets = fs::temp_directory_path() / ("oxygrove-bench-" + std::to_string(::getpid()));
    fs::create_directories(assets / "art");
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before a Renderer can look for it.
    std::ofstream(assets / "art" / "leaf.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
           R"(<circle cx="32" cy="32" r="28" fill="#3a9d5d"/><path d="M32 8 L40 56 L24 56 Z" fill="#a5d6a7"/></svg>)";
  }
  ~HeadlessWindow() {
    if (native) SDL_DestroyRenderer(native);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fs::remove_all(assets);
  }
};

// Spreads sprites in a fixed pattern, the same for both loops. The remainders are below 476 and
// 896, so a 64-pixel sprite always lies wholly inside the 540 x 960 window: i = 13 gives x = 481 %
// 476 = 5 and y = 689.
SDL_FRect Place(int i) {
  return {static_cast<float>((i * 37) % (540 - SpriteSide)), static_cast<float>((i * 53) % (960 - SpriteSide)),
          SpriteSide, SpriteSide};
}

void RendererFrame(Renderer& renderer, int sprites) {
  renderer.BeginFrame();
  renderer.Clear(Color::Black());
  // The lookup stays inside the loop so that each sprite pays for it, as the comparison intends.
  for (int i = 0; i < sprites; ++i)
    renderer.DrawTexture(renderer.Sprite("leaf", SpriteSide, SpriteSide), nullptr, Place(i), Color::White());
  renderer.EndFrame();
}

void BareFrame(SDL_Renderer* native, SDL_Texture* texture, int sprites) {
  SDL_SetRenderDrawColor(native, 0, 0, 0, 255);
  SDL_RenderClear(native);
  for (int i = 0; i < sprites; ++i) {
    const SDL_FRect target = Place(i);
    SDL_RenderCopyF(native, texture, nullptr, &target);
  }
  SDL_RenderPresent(native);
}

void BM_SpriteFrameRendererVsBareSdl(benchmark::State& state) {
  HeadlessWindow headless;
  if (!headless.native) {
    state.SkipWithError("no headless renderer");
    return;
  }
  const int sprites = static_cast<int>(state.range(0));
  // Each iteration draws both kinds of frame, so the benchmark's own time covers their sum; these
  // totals keep them apart.
  double rendererSeconds = 0, bareSeconds = 0;
  {
    Renderer renderer(headless.native, headless.assets.string());
    SDL_Texture* texture = renderer.Sprite("leaf", SpriteSide, SpriteSide);  // the same texture for both
    RendererFrame(renderer, sprites);                                        // warm the cache
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      RendererFrame(renderer, sprites);
      const auto middle = std::chrono::steady_clock::now();
      // Drops any target or clip the Renderer left set, so the bare frame reaches the whole
      // window. Both calls come after middle and count as bare time.
      SDL_SetRenderTarget(headless.native, nullptr);
      SDL_RenderSetClipRect(headless.native, nullptr);
      BareFrame(headless.native, texture, sprites);
      const auto end = std::chrono::steady_clock::now();
      rendererSeconds += std::chrono::duration<double>(middle - start).count();
      bareSeconds += std::chrono::duration<double>(end - middle).count();
    }
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["renderer_ms"] = 1000 * rendererSeconds / frames;
  state.counters["bare_sdl_ms"] = 1000 * bareSeconds / frames;
  // Above 1 means the Renderer is slower: 0.3 s against 0.2 s gives 1.5. The test avoids dividing
  // by zero.
  state.counters["ratio"] = bareSeconds > 0 ? rendererSeconds / bareSeconds : 0;
}
BENCHMARK(BM_SpriteFrameRendererVsBareSdl)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
