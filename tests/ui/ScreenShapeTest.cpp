// The game screen on the shapes of real screens: a 16:9 phone, 20:9 phones at two densities and a
// 4:3 tablet, with a notch and a home indicator. The canvas fills each screen (nothing is left
// undrawn at its edges) and nothing of the HUD or the tab bar lies under the safe-area insets.
// The pictures stay in the test temp folder (screen_WxH.png) for a look.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <ostream>

#include "GameScreenTestSupport.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenArea.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SafeAreaFrame.h"

namespace {

struct Shape {
  int width, height;
  SafeInsets insetPixels;
  float canvasHeight;
};

// How a shape reads in the test list and in failures: "1080x2400, insets 110/70, canvas 2400".
void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.width << "x" << shape.height << ", insets " << shape.insetPixels.top << "/" << shape.insetPixels.bottom
       << ", canvas " << shape.canvasHeight;
}

constexpr Color Unpainted{1, 0, 1, 1};  // what an undrawn band would show

class ScreenShapeTest : public MenuSceneTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("screen shape", 0, 0, GetParam().width, GetParam().height, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    native = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    ASSERT_TRUE(native) << SDL_GetError();
    renderer = std::make_unique<Renderer>(native, Resources::Root());
    Renderer::SetCurrent(renderer.get());
    ScreenArea::SetInsetPixels(GetParam().insetPixels);
    MenuSceneTest::SetUp();
    session.reset();
    GameScene::Build();
    GameScreen::Build();
    DrawFrames(3);
  }
  void TearDown() override {
    MenuSceneTest::TearDown();
    ScreenArea::SetInsetPixels({});
    Renderer::SetCurrent(nullptr);
    renderer.reset();
    if (native) SDL_DestroyRenderer(native);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Long frames: drawing these screens in software is slow, and only the last picture counts.
  void DrawFrames(int count, float seconds = 1.0f / 60) {
    for (int i = 0; i < count; ++i) {
      renderer->BeginFrame();
      renderer->Clear(Unpainted);
      Engine::Instance().Step(seconds);
      renderer->EndFrame();
    }
  }
  static GameObject* Find(const char* path) { return GameObject::FindAnywhere(path); }
  // Every drawn graphic below `object` (a subtree left out by name) lies between the insets.
  static void ExpectClearOfInsets(GameObject& object, float bottom, float top,
                                  const std::vector<std::string>& skip = {}) {
    if (!object.ActiveInHierarchy() || std::find(skip.begin(), skip.end(), object.Name()) != skip.end()) return;
    if (auto* graphic = object.GetComponent<Graphic>(); graphic && graphic->Enabled() && graphic->GetColor().a > 0) {
      const Rect rect = object.Transform().WorldRect();
      EXPECT_GE(rect.y, bottom - 0.5f) << object.Path();
      EXPECT_LE(rect.y + rect.height, top + 0.5f) << object.Path();
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) ExpectClearOfInsets(*object.Child(i), bottom, top, skip);
  }

  SDL_Window* window = nullptr;
  SDL_Renderer* native = nullptr;
  std::unique_ptr<Renderer> renderer;
};

TEST_P(ScreenShapeTest, TheCanvasFillsTheScreenAndTheBarsKeepClearOfTheInsets) {
  const Shape shape = GetParam();
  const CanvasFit& fit = renderer->Fit();
  EXPECT_FLOAT_EQ(fit.height, shape.canvasHeight);
  EXPECT_FLOAT_EQ(fit.offsetX, 0);
  EXPECT_FLOAT_EQ(fit.offsetY, 0);

  const std::string png =
      ::testing::TempDir() + "screen_" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + ".png";
  ASSERT_TRUE(renderer->SavePng(png));
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_TRUE(loaded) << IMG_GetError();
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(image->w, shape.width);
  ASSERT_EQ(image->h, shape.height);
  auto unpainted = [&](int x, int y) {
    const auto* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
    return p[0] == 255 && p[1] == 0 && p[2] == 255;
  };
  int bare = 0;
  for (int x = 0; x < image->w; ++x) bare += unpainted(x, 0) + unpainted(x, image->h - 1);
  for (int y = 0; y < image->h; ++y) bare += unpainted(0, y) + unpainted(image->w - 1, y);
  EXPECT_EQ(bare, 0) << "pixels at the screen's edges left undrawn, see " << png;
  SDL_FreeSurface(image);

  const SafeInsets insets = ScreenArea::CanvasInsets();
  EXPECT_NEAR(insets.top, shape.insetPixels.top / fit.scale, 1e-3);
  const float bottom = insets.bottom, top = fit.height - insets.top;
  GameObject* hud = Find("HUD");
  GameObject* tabBar = Find("tabBar");
  GameObject* boosters = Find("boosterBar");
  ASSERT_TRUE(hud && tabBar && boosters);
  ExpectClearOfInsets(*hud, bottom, top);
  ExpectClearOfInsets(*boosters, bottom, top);
  // The closed panels rest below the screen, and the bar's body carries on under the home
  // indicator: only the bar itself counts.
  ExpectClearOfInsets(*tabBar, bottom, top, {"containerRect", "stripBase"});
  // The HUD hangs from the top of the safe area, the bar stands on its bottom, the board between.
  EXPECT_NEAR(Find("settingButton")->Transform().WorldRect().Max().y, top - 30, 1);
  EXPECT_NEAR(tabBar->Transform().WorldRect().y, bottom, 1);
  const Rect board = Find("boardArea")->Transform().WorldRect();
  EXPECT_LE(board.Max().y, boosters->Transform().WorldRect().y + 0.5f);
  EXPECT_GE(board.y, tabBar->Transform().WorldRect().Max().y - 20.5f);
}

TEST_P(ScreenShapeTest, AnOpenPanelStaysOnScreen) {
  Tab::Instance()->OnClick(TabState::Tree);
  DrawFrames(6, 0.15f);  // the slide takes 0.5 s
  const Rect panel = Find("containerRect")->Transform().WorldRect();
  EXPECT_GE(panel.y, Find("tabBar")->Transform().WorldRect().Max().y - 20.5f);
  EXPECT_LE(panel.Max().y, renderer->Fit().height - ScreenArea::CanvasInsets().top);
  const std::string png = ::testing::TempDir() + "screen_" + std::to_string(GetParam().width) + "x" +
                          std::to_string(GetParam().height) + "_shop.png";
  EXPECT_TRUE(renderer->SavePng(png));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapeTest,
                         ::testing::Values(Shape{1080, 1920, {0, 0}, 1920}, Shape{1080, 2400, {110, 70}, 2400},
                                           Shape{1440, 3200, {150, 100}, 2400}, Shape{1536, 2048, {40, 30}, 1440}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
