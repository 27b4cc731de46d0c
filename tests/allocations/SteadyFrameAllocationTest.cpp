// A steady stretch of frames of an engine scene allocates no more than SDL's renderer does when it
// replays the same visible draws bare: sprites sharing textures, labels, a masked scroll view
// moving over rows most of which lie outside it, endless tweens and a short tween made every few
// frames (as a tap's bounce is).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiTestSupport.h"
#include "support/AllocationCounter.h"
#include "support/BareReplay.h"

namespace {

constexpr int GridSprites = 600;
constexpr int Rows = 400;
constexpr int WarmUpFrames = 120;
constexpr int CountedFrames = 120;

class SteadyFrameAllocationTest : public UiWindowTest {
 protected:
  static GameObject* Place(GameObject* parent, const char* name, Vec2 position, Vec2 size) {
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().Place({0, 0}, {0, 0}, position, size);
    return object;
  }

  void BuildScene() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < GridSprites; ++i) {
      GameObject* object = Place(canvas, "Leaf", {(i % 30) * 36.0f, 1200 + (i / 30) * 36.0f}, {40, 40});
      object->AddComponent<Image>()->SetSprite(i % 2 ? "gallery/leaf" : "icons/coin");
      if (i % 10 == 0) Tweens::ScaleTo(object, 1.2f, 0.4f)->SetLoops(Tween::Endless, Tween::LoopType::Yoyo);
      bouncers.push_back(object);
    }
    for (int i = 0; i < 40; ++i) {
      auto* label =
          Place(canvas, "Price", {(i % 8) * 135.0f, 1000 + (i / 8) * 40.0f}, {130, 40})->AddComponent<Label>();
      label->SetFontSize(28);
      label->SetText("+" + std::to_string(i * 37) + " coins");
    }
    // A scroll view over many rows; only a few are inside its mask at a time.
    GameObject* view = Place(canvas, "View", {40, 40}, {1000, 900});
    view->AddComponent<Image>()->SetColor(Color::FromHex("#20302080"));
    view->AddComponent<Mask>();
    scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Place(view, "Content", {0, 0}, {1000, Rows * 120.0f});
    scroll->SetContent(content);
    scroll->SetVertical(true);
    scroll->SetHorizontal(false);
    for (int i = 0; i < Rows; ++i) {
      GameObject* row = Place(content, "Row", {0, i * 120.0f}, {1000, 110});
      row->AddComponent<Image>()->SetColor(i % 2 ? Color::FromHex("#5A8F3C") : Color::FromHex("#4A7F2C"));
      Place(row, "Icon", {20, 15}, {80, 80})->AddComponent<Image>()->SetSprite("gallery/leaf");
      auto* label = Place(row, "Name", {120, 15}, {600, 80})->AddComponent<Label>();
      label->SetFontSize(36);
      label->SetText("Row " + std::to_string(i));
    }
  }

  void Frame(int index) {
    // The view glides up and down over a screenful of rows.
    scroll->SetVerticalNormalizedPosition(0.5f + 0.02f * static_cast<float>((index % 120) - 60) / 60.0f);
    if (index % 6 == 0) Tweens::MoveLocalBy(bouncers[(index / 6) % bouncers.size()], {0, 12}, 0.05f);
    renderer->BeginFrame();
    renderer->Clear(Color::Black());
    Engine::Instance().Step(1.0f / 60);
    renderer->EndFrame();
  }

  ScrollRect* scroll = nullptr;
  std::vector<GameObject*> bouncers;
};

}  // namespace

TEST_F(SteadyFrameAllocationTest, ASteadyFrameAllocatesNoMoreThanTheBareRendererReplay) {
  BuildScene();
  for (int i = 0; i < WarmUpFrames; ++i) Frame(i);
  ASSERT_GT(UiRenderer::LastCulledCount(), Rows / 2) << "most rows lie outside the scroll view's mask";

  AllocationScope scene;
  for (int i = WarmUpFrames; i < WarmUpFrames + CountedFrames; ++i) Frame(i);
  const uint64_t sceneAllocations = scene.Count();

  // The same renderer sending SDL the very calls of as many frames again, without the engine.
  std::vector<std::vector<Renderer::Batch>> frames(CountedFrames);
  for (int i = 0; i < CountedFrames; ++i) {
    renderer->RecordBatches(&frames[i]);
    Frame(WarmUpFrames + CountedFrames + i);
  }
  renderer->RecordBatches(nullptr);
  ASSERT_FALSE(frames.back().empty());
  const uint64_t bareAllocations = BareReplayAllocations(*renderer, frames, Color::Black());

  RecordProperty("scene_allocations", static_cast<int>(sceneAllocations));
  RecordProperty("bare_allocations", static_cast<int>(bareAllocations));
  EXPECT_LE(sceneAllocations, bareAllocations)
      << "over " << CountedFrames << " frames of " << UiRenderer::LastDrawCount() << " graphics in "
      << frames.back().size() << " batches";
}

TEST(AllocationCounterTest, CountsNewAndTheCAllocatorOnTheCallingThreadOnly) {
  static void* volatile sink = nullptr;  // kept, so that no allocation is optimised away
  AllocationScope scope;
  sink = new int(4);
  delete static_cast<int*>(sink);
  sink = std::malloc(64);
  sink = std::realloc(sink, 128);
  std::free(sink);
  EXPECT_EQ(scope.Count(), 3u);
  uint64_t inThread = 0;
  std::thread([&inThread] {
    AllocationScope own;
    sink = new int(5);
    delete static_cast<int*>(sink);
    inThread = own.Count();
  }).join();
  EXPECT_EQ(inThread, 1u);
}
