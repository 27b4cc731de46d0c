// The renderer on SDL's offscreen driver with a software renderer, as headless runs use it.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Renderer.h"

namespace {

namespace fs = std::filesystem;

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    native = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    ASSERT_TRUE(native) << SDL_GetError();
    assets = fs::temp_directory_path() / ("oxygrove-renderer-" + std::to_string(::getpid()));
    fs::create_directories(assets / "art");
    std::ofstream(assets / "art" / "square.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
           R"(<rect width="10" height="10" fill="#00ff00"/></svg>)";
    renderer = std::make_unique<Renderer>(native, assets.string());
  }
  void TearDown() override {
    renderer.reset();
    if (native) SDL_DestroyRenderer(native);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fs::remove_all(assets);
  }

  static SDL_Point Size(SDL_Texture* texture) {
    SDL_Point size{};
    SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
    return size;
  }

  // The colour of one pixel of a saved screenshot.
  static SDL_Color PixelAt(const std::string& png, int x, int y) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    EXPECT_TRUE(loaded) << IMG_GetError();
    if (!loaded) return {};
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* pixel = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    SDL_Color color{pixel[0], pixel[1], pixel[2], pixel[3]};
    SDL_FreeSurface(surface);
    return color;
  }

  SDL_Window* window = nullptr;
  SDL_Renderer* native = nullptr;
  fs::path assets;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, SpritesAreRasterisedAtTheirDrawnSizeAndCached) {
  SDL_Texture* small = renderer->Sprite("square", 16, 16);
  SDL_Texture* large = renderer->Sprite("square", 64, 32);
  ASSERT_TRUE(small && large);
  EXPECT_NE(small, large);
  EXPECT_EQ(Size(small).x, 16);
  // A square drawn into a wide box covers it, so it is never stretched up.
  EXPECT_EQ(Size(large).x, 64);
  EXPECT_EQ(Size(large).y, 64);
  EXPECT_EQ(renderer->Sprite("square", 16, 16), small);
  EXPECT_TRUE(renderer->HasSprite("square"));
}

TEST_F(RendererTest, AMissingSpriteGivesAPlaceholderAndLeavesTheFolder) {
  EXPECT_FALSE(renderer->HasSprite("nowhere"));
  SDL_Texture* placeholder = renderer->Sprite("nowhere", 20, 20);
  ASSERT_TRUE(placeholder);
  EXPECT_EQ(renderer->Sprite("other-missing", 8, 8), placeholder);
}

TEST_F(RendererTest, AFontMissingFromTheAssetsFallsBack) {
  int width = 0, height = 0;
  EXPECT_TRUE(renderer->TextTexture("Oxygrove", "NoSuchFont-Regular", 24, width, height));
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  EXPECT_FALSE(renderer->TextTexture("", "NoSuchFont-Regular", 24, width, height));
}

TEST_F(RendererTest, AScreenshotHoldsTheLastFrame) {
  renderer->BeginFrame();
  renderer->Clear(Color::Black());
  renderer->FillRect({0, 0, 100, 100}, Color::FromHex("#FF0000"));
  renderer->DrawTexture(renderer->Sprite("square", 50, 50), nullptr, {150, 300, 50, 50}, Color::White());
  renderer->EndFrame();
  const std::string png = (assets / "shot.png").string();
  ASSERT_TRUE(renderer->SavePng(png));
  const SDL_Color red = PixelAt(png, 10, 10), green = PixelAt(png, 175, 325), black = PixelAt(png, 250, 10);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);
  EXPECT_EQ(green.g, 255);
  EXPECT_EQ(green.r, 0);
  EXPECT_EQ(black.r, 0);
  EXPECT_EQ(black.g, 0);
}

TEST_F(RendererTest, WindowPointsMapToTheCanvas) {
  renderer->BeginFrame();
  float x = 0, y = 0;
  renderer->WindowPointToCanvas(135, 240, x, y);  // the window's centre
  EXPECT_NEAR(x, 540, 1e-3);
  EXPECT_NEAR(y, 960, 1e-3);
  const SDL_FPoint back = renderer->CanvasToWindowPoint(0, 1920);
  EXPECT_NEAR(back.x, 0, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
  renderer->EndFrame();
}

}  // namespace
