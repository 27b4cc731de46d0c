// The renderer on SDL's offscreen driver with a software renderer, as headless runs use it.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Renderer.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a hidden 270 x 480 window, a software renderer on it and a temporary asset
// folder with one green square as its sprite. An ASSERT that fails in SetUp leaves the later
// members unset, which is why TearDown checks the SDL handles.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    native = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    ASSERT_TRUE(native) << SDL_GetError();
    // The process id keeps test processes running side by side out of each other's folder.
    assets = fs::temp_directory_path() / ("oxygrove-renderer-" + std::to_string(::getpid()));
    fs::create_directories(assets / "art");
    std::ofstream(assets / "art" / "square.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
           R"(<rect width="10" height="10" fill="#00ff00"/></svg>)";
    renderer = std::make_unique<Renderer>(native, assets.string());
  }
  void TearDown() override {
    // The textures belong to the SDL renderer, and that renderer to the window, so they are
    // released in that order; destroying the SDL renderer first would free textures that Renderer
    // still refers to.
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
    // RGBA32 puts the bytes in memory as red, green, blue, alpha on any byte order, which the
    // indexing below relies on.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // Rows are pitch bytes apart, which may be more than width * 4. The coordinates are not
    // checked, so they must lie inside the image.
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
  // The 10 x 10 source is scaled by the larger of the two ratios: 64 / 10 = 6.4 against 32 / 10 =
  // 3.2, which gives 64 x 64.
  SDL_Texture* large = renderer->Sprite("square", 64, 32);
  ASSERT_TRUE(small && large);
  EXPECT_NE(small, large);
  EXPECT_EQ(Size(small).x, 16);
  // A square drawn into a wide box covers it, so it is never stretched up.
  EXPECT_EQ(Size(large).x, 64);
  EXPECT_EQ(Size(large).y, 64);
  // Asking again for the same name and size returns the very same texture.
  EXPECT_EQ(renderer->Sprite("square", 16, 16), small);
  EXPECT_TRUE(renderer->HasSprite("square"));
}

TEST_F(RendererTest, AMissingSpriteGivesAPlaceholderAndLeavesTheFolder) {
  EXPECT_FALSE(renderer->HasSprite("nowhere"));
  SDL_Texture* placeholder = renderer->Sprite("nowhere", 20, 20);
  ASSERT_TRUE(placeholder);
  // Missing sprites share one placeholder, whatever their name and requested size.
  EXPECT_EQ(renderer->Sprite("other-missing", 8, 8), placeholder);
}

TEST_F(RendererTest, AFontMissingFromTheAssetsFallsBack) {
  int width = 0, height = 0;
  EXPECT_TRUE(renderer->TextTexture("Oxygrove", "NoSuchFont-Regular", 24, width, height));
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  // Empty text gives no texture, so callers have to expect null.
  EXPECT_FALSE(renderer->TextTexture("", "NoSuchFont-Regular", 24, width, height));
}

TEST_F(RendererTest, AScreenshotHoldsTheLastFrame) {
  renderer->BeginFrame();
  renderer->Clear(Color::Black());
  renderer->FillRect({0, 0, 100, 100}, Color::FromHex("#FF0000"));
  // Rectangles are in output pixels from the top left, not canvas units: this one spans 150 to 200
  // across and 300 to 350 down, so the pixel read at 175, 325 is its centre.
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

// The software renderer keeps the presented frame in the window, so it is drawn on directly; a
// renderer without a window to keep it (here one on a bare surface) draws through the target.
// Either way the screenshot is the frame just presented, frame after frame.
TEST_F(RendererTest, AScreenshotHoldsTheFrameOnTheWindowAndThroughTheTargetAlike) {
  EXPECT_TRUE(renderer->DrawsOnWindow());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(surface);
  SDL_Renderer* surfaceNative = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(surfaceNative) << SDL_GetError();
  {
    // The inner scope destroys this Renderer before the SDL renderer it draws with.
    Renderer throughTarget(surfaceNative, assets.string());
    EXPECT_FALSE(throughTarget.DrawsOnWindow());
    for (Renderer* drawn : {renderer.get(), &throughTarget}) {
      SCOPED_TRACE(drawn->DrawsOnWindow() ? "on the window" : "through the target");
      // A second colour exposes a stale screenshot: if the first frame were saved again, red would
      // turn up where blue is expected.
      for (const char* hex : {"#FF0000", "#0000FF"}) {
        drawn->BeginFrame();
        drawn->Clear(Color::Black());
        drawn->FillRect({0, 0, 100, 100}, Color::FromHex(hex));
        drawn->EndFrame();
        const std::string png = (assets / "frame.png").string();
        ASSERT_TRUE(drawn->SavePng(png));
        const SDL_Color filled = PixelAt(png, 10, 10), black = PixelAt(png, 250, 10);
        // The first digit tells the colours apart: 'F' in #FF0000, '0' in #0000FF.
        EXPECT_EQ(filled.r, hex[1] == 'F' ? 255 : 0);
        EXPECT_EQ(filled.b, hex[1] == 'F' ? 0 : 255);
        EXPECT_EQ(black.r + black.g + black.b, 0);
        EXPECT_EQ(filled.a, 255);
      }
    }
  }
  SDL_DestroyRenderer(surfaceNative);
  SDL_FreeSurface(surface);
}

TEST_F(RendererTest, WindowPointsMapToTheCanvas) {
  renderer->BeginFrame();
  float x = 0, y = 0;
  renderer->WindowPointToCanvas(135, 240, x, y);  // the window's centre
  // The canvas is 1080 wide on a 270-point window, so a point is 4 units: 135 * 4 = 540 and 240 *
  // 4 = 960.
  EXPECT_NEAR(x, 540, 1e-3);
  EXPECT_NEAR(y, 960, 1e-3);
  // The centre maps alike whichever way y runs; this corner shows that the canvas top, 1920, is
  // the window's 0.
  const SDL_FPoint back = renderer->CanvasToWindowPoint(0, 1920);
  EXPECT_NEAR(back.x, 0, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
  renderer->EndFrame();
}

TEST_F(RendererTest, OverItsBudgetTheCacheFreesWhatWentUndrawnLongestAndKeepsWhatIsDrawn) {
  // Each 64 x 64 sprite holds 16 KB; the budget holds three of them.
  renderer->SetCacheBudget(3 * 64 * 64 * 4);
  auto frame = [&](std::initializer_list<int> sizes) {
    renderer->BeginFrame();
    // The requested height is part of the cache key, yet the square covers its box and comes out
    // 64 x 64 for all these heights. Each height therefore adds a separate texture of equal cost.
    for (int size : sizes) renderer->Sprite("square", 64, size);
    renderer->EndFrame();
  };
  frame({64});
  SDL_Texture* steady = renderer->Sprite("square", 64, 64);
  frame({64, 63});
  frame({64, 62});
  for (int i = 0; i < 300; ++i) frame({64});  // under the budget nothing goes, however long undrawn
  // Heights 64, 63 and 62 take 3 * 16384 = 49152 bytes, exactly the budget, which does not count
  // as over it.
  EXPECT_EQ(renderer->CachedTextureCount(), 3u);
  // Two new sprites make five, or 81920 bytes; freeing 63 and 62 brings the cache back to 49152.
  frame({64, 61, 60});  // over it: the sprites idle longest go, the ones drawn this frame stay
  EXPECT_LE(renderer->CachedTextureBytes(), renderer->CacheBudget());
  EXPECT_EQ(renderer->CachedTextureCount(), 3u);
  // The count of sprites made tells a cache hit from a sprite that was freed and quietly made
  // again.
  const size_t made = renderer->SpritesMade();
  EXPECT_EQ(renderer->Sprite("square", 64, 64), steady);
  renderer->Sprite("square", 64, 61);
  renderer->Sprite("square", 64, 60);
  EXPECT_EQ(renderer->SpritesMade(), made) << "drawn in the last frame, kept";
  // Asked for last, because making it again takes the cache over its budget once more.
  renderer->Sprite("square", 64, 63);
  EXPECT_EQ(renderer->SpritesMade(), made + 1) << "idle longest, freed";
}

TEST_F(RendererTest, QuadsTheClipHidesWholeAreNotSent) {
  SDL_Texture* square = renderer->Sprite("square", 10, 10);
  renderer->BeginFrame();
  renderer->PushClip({0, 0, 100, 100});
  renderer->DrawTexture(square, nullptr, {150, 10, 10, 10}, Color::White());  // beside the clip
  // Overlaps the clip by 5 x 5 pixels, so it has to be drawn and is the one quad counted below.
  renderer->DrawTexture(square, nullptr, {95, 95, 10, 10}, Color::White());   // reaching into it
  renderer->FillRect({10, 120, 10, 10}, Color::White());                      // below it
  renderer->PopClip();
  // The clip is already popped when the batch is flushed; the count must still reflect the clip in
  // force when each quad was drawn.
  renderer->Flush();
  EXPECT_EQ(renderer->FrameQuadCount(), 1);
  renderer->EndFrame();
}

TEST_F(RendererTest, GlyphsMeasureLikeTheFontLibraryAndAFullTextureStartsAgain) {
  TTF_Font* font = renderer->Font("NoSuchFont-Regular", 24);
  ASSERT_TRUE(font);
  GlyphAtlas& glyphs = renderer->Glyphs();
  for (const char* text : {"Oxygrove", "1,234.5K", "+12 coins", "AVATAR Wave", "é ü ñ"}) {
    int width = 0, height = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, text, &width, &height), 0);
    // Widths summed from single glyphs may differ slightly from the library's width for the whole
    // string, so two pixels are allowed.
    EXPECT_NEAR(glyphs.Measure(font, text), width, 2) << text;
  }
  EXPECT_EQ(glyphs.Measure(font, ""), 0);
  // The space also ends the hex escape; without it the 'b' would be read as another hex digit.
  EXPECT_GT(glyphs.Measure(font, "\xff broken"), 0) << "a broken sequence draws as a mark";

  // Large glyphs of many sizes outgrow the texture: it grows once, then empties, and the glyphs
  // come back.
  EXPECT_EQ(glyphs.TextureSize(), GlyphAtlas::StartSize);
  const GlyphAtlas::Glyph* first = nullptr;
  for (int size = 120; size < 400 && glyphs.Resets() < 2; size += 8) {
    TTF_Font* large = renderer->Font("NoSuchFont-Regular", size);
    // Despite its name, first is overwritten at each lookup and ends as the last letter found, so
    // it is checked after the final reset.
    for (char c = 'A'; c <= 'Z'; ++c) first = glyphs.Find(large, static_cast<uint32_t>(c));
  }
  // Growing to MaxSize counts as one reset and emptying the full texture as the second.
  EXPECT_EQ(glyphs.Resets(), 2);
  EXPECT_EQ(glyphs.TextureSize(), GlyphAtlas::MaxSize);
  ASSERT_TRUE(first);
  EXPECT_GT(first->source.w, 0);
  // The small font's glyph must be found again after the large ones have emptied the texture.
  const GlyphAtlas::Glyph* again = glyphs.Find(font, 'O');
  ASSERT_TRUE(again);
  EXPECT_GT(again->source.w, 0);
  EXPECT_EQ(glyphs.Find(font, ' ')->source.w, 0) << "a space has no picture";
}

}  // namespace
