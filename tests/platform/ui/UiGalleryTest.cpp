/*
 * Tests the gallery scene as a whole: its look against a stored picture, its buttons under pointer
 * input, and its layout in a wide window. Each test registers the gallery before loading it by
 * name, then draws frames so that the scene is built and settled. The picture test saves the
 * frame, loads both images in one pixel format and measures the share of pixels that differ.
 * Setting OXYGROVE_UPDATE_GOLDEN makes the same test rewrite the stored picture instead of
 * comparing.
 */
#include "platform/ui/UiGallery.h"

#include "platform/ui/Button.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/scene/SceneManager.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiTestSupport.h"

namespace {

const std::string GoldenPath = std::string(OXYGROVE_TEST_DATA) + "/golden/ui-gallery.png";

// Returns null if the file can't be loaded or converted; otherwise the caller owns the surface and
// frees it. The fixed format gives both images four bytes per pixel in the same channel order,
// which DifferingShare relies on.
SDL_Surface* LoadArgb(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return converted;
}

// Share of pixels whose channels differ by more than `tolerance` (0..255).
double DifferingShare(SDL_Surface* a, SDL_Surface* b, int tolerance) {
  // Images of different sizes count as wholly different, which also keeps the loops below inside
  // both buffers.
  if (a->w != b->w || a->h != b->h) return 1;
  long differing = 0;
  for (int y = 0; y < a->h; ++y) {
    // Rows are found by pitch, the length of a row in bytes, because a surface may pad its rows
    // beyond width times four.
    const auto* rowA = reinterpret_cast<const uint8_t*>(a->pixels) + y * a->pitch;
    const auto* rowB = reinterpret_cast<const uint8_t*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w * 4; x += 4) {
      for (int c = 0; c < 4; ++c) {
        if (std::abs(rowA[x + c] - rowB[x + c]) > tolerance) {
          ++differing;
          // One channel beyond the tolerance is enough, and leaving the loop keeps a pixel from
          // being counted more than once.
          break;
        }
      }
    }
  }
  return static_cast<double>(differing) / (a->w * a->h);
}

class UiGalleryTest : public UiWindowTest {};

TEST_F(UiGalleryTest, RendersLikeTheGoldenImage) {
  UiGallery::Register();
  SceneManager::LoadScene(UiGallery::SceneName);
  for (int i = 0; i < 30; ++i) DrawFrame();  // half a second: particles under way, scroll settled
  EXPECT_GT(UiRenderer::LastDrawCount(), 50);

  const std::string shot = ScratchFile("gallery.png");
  ASSERT_TRUE(renderer->SavePng(shot));
  // The skip macro leaves the test here, so a run that rewrites the picture never reports a pass
  // by comparing the image with itself.
  if (std::getenv("OXYGROVE_UPDATE_GOLDEN")) {
    std::filesystem::copy_file(shot, GoldenPath, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "golden image rewritten: " << GoldenPath;
  }
  SDL_Surface* actual = LoadArgb(shot);
  SDL_Surface* golden = LoadArgb(GoldenPath);
  ASSERT_NE(actual, nullptr);
  ASSERT_NE(golden, nullptr) << "no golden image at " << GoldenPath << " (run with OXYGROVE_UPDATE_GOLDEN=1)";
  // Up to 24 steps of 255 per channel are let through, and beyond that fewer than 0.5 % of the
  // pixels may differ: in a frame of 900 x 600 that is under 2700 of 540000.
  const double share = DifferingShare(actual, golden, 24);
  SDL_FreeSurface(actual);
  SDL_FreeSurface(golden);
  EXPECT_LT(share, 0.005) << "the gallery differs from " << GoldenPath << " in " << share * 100
                          << " % of its pixels; the new frame is " << shot;
  // The frame is kept for a look only when it differs.
  if (share < 0.005) std::filesystem::remove(shot);
}

TEST_F(UiGalleryTest, ItsControlsWork) {
  UiGallery::Register();
  SceneManager::LoadScene(UiGallery::SceneName);
  DrawFrame();
  // Presses and releases at the centre of the named object, then draws a frame. A missing object
  // fails the test but returns before the pointer is used.
  auto tap = [this](const std::string& name) {
    GameObject* object = GameObject::FindAnywhere(name);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return;
    const Vec2 at = object->Transform().WorldRect().Center();
    EventSystem::PointerDown(EventSystem::MouseId, at);
    EventSystem::PointerUp(EventSystem::MouseId, at);
    DrawFrame();
  };
  int clicks = 0;
  GameObject::FindAnywhere("normalButton")->GetComponent<Button>()->AddListener([&] { ++clicks; });
  // Both buttons raise the same counter, so a total of 1 after two taps means that only the
  // enabled one reacted.
  GameObject::FindAnywhere("disabledButton")->GetComponent<Button>()->AddListener([&] { ++clicks; });
  tap("normalButton");
  tap("disabledButton");
  EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

TEST_F(UiGalleryTest, FitsAWideWindowWithMargins) {
  SDL_SetWindowSize(window, 900, 600);
  UiGallery::Register();
  SceneManager::LoadScene(UiGallery::SceneName);
  for (int i = 0; i < 3; ++i) DrawFrame();
  // Makes sure the new window size has reached the renderer, since the samples below mean nothing
  // at the old size.
  ASSERT_EQ(renderer->PixelWidth(), 900);
  const std::string shot = ScratchFile("gallery-wide.png");
  ASSERT_TRUE(renderer->SavePng(shot));
  std::filesystem::remove(shot);
  // The canvas keeps its shape in the middle; the margins show the app's background only.
  const Color margin = PixelAt({-100, 960});
  EXPECT_NEAR(margin.r, 0x20 / 255.0f, 0.02f);
  EXPECT_NEAR(margin.b, 0x30 / 255.0f, 0.02f);
  // The plain blue image, hanging from the top of the canvas (which takes the 4:3 shape here).
  const Color inside = PixelAt(GameObject::FindAnywhere("plainImage")->Transform().WorldRect().Center());
  EXPECT_NEAR(inside.b, 0xF5 / 255.0f, 0.03f);
}

}  // namespace
