// Draws a grown board under gold rain into an off-screen window and keeps the picture in the
// test temp folder (board_gold_rain.png) for a look; checks that the effects are drawn on screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include "board/BoardItemSlot.h"
#include "board/PlantTree.h"
#include "board/view/BoardViewWorld.h"
#include "board/view/LongPress.h"
#include "board/view/Pool.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"

namespace {

class BoardLookTest : public BoardViewWorld {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("board look", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    native = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    renderer = std::make_unique<Renderer>(native, Resources::Root());
    Renderer::SetCurrent(renderer.get());
    BoardViewWorld::SetUp();
  }
  void TearDown() override {
    BoardViewWorld::TearDown();
    Renderer::SetCurrent(nullptr);
    renderer.reset();
    SDL_DestroyRenderer(native);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void DrawFrames(int count) {
    for (int i = 0; i < count; ++i) {
      clock->Advance(Frame);
      renderer->BeginFrame();
      renderer->Clear(Color::FromHex("#87C5E8"));
      Engine::Instance().Step(Frame);
      renderer->EndFrame();
    }
  }
  SDL_Window* window = nullptr;
  SDL_Renderer* native = nullptr;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(BoardLookTest, GoldRainOverAGrownBoard) {
  for (Tree* type : TreeManager::Instance()->Trees()) type->Plant();
  for (int floor = 0; floor < 2; ++floor)
    for (int slot = 0; slot < 4; ++slot) {
      Tree& type = Type(floor * 4 + slot);
      BoardItemSlot& model = BoardManager::Instance()->BoardItems()[floor]->Slots()[slot];
      model.AddTree(std::make_shared<PlantTree>(&type, type.Seed()));
      SlotView(floor, slot).Init(&model);
    }
  BoardManager::Instance()->BoardItems()[2]->UnLocked(false);
  board->StartAutoTapOptimize();
  DrawFrames(90);
  // Each tree keeps about four numbers in the air, each the sum of a third of a second of taps,
  // instead of one per tap piled on each other.
  const size_t numbers = ObjectPoolManager::Instance()->GetPool(ObjectPoolManager::Oxigen)->ActiveCount();
  EXPECT_GE(numbers, 24u);
  EXPECT_LE(numbers, 48u);
  EXPECT_TRUE(renderer->SavePng(::testing::TempDir() + "board_gold_rain.png"));
}

}  // namespace

namespace {

TEST_F(BoardLookTest, LongPressRingFillsBesideTheFinger) {
  PlantGrown(Type(0), 0, 1);
  DrawFrames(30);
  const Vec2 point = TreeView(0, 1).Transform().Position();
  EventSystem::PointerDown(EventSystem::MouseId, point);
  DrawFrames(90);  // the hold time, then a third of the fill
  EXPECT_TRUE(LongPress::Instance()->IndicatorVisible());
  EXPECT_GT(LongPress::Instance()->processImage->FillAmount(), 0.2f);
  EXPECT_TRUE(renderer->SavePng(::testing::TempDir() + "board_long_press.png"));
  EventSystem::PointerUp(EventSystem::MouseId, point);
  DrawFrames(2);
  EXPECT_FALSE(LongPress::Instance()->IndicatorVisible());
}

}  // namespace
