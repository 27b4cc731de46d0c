#pragma once
// Shared helpers for UI tests: a clean engine, input and tween state per test, a root canvas and
// quick controls; UiWindowTest adds an off-screen window and renderer for drawing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/app/PlatformEvents.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/input/BackKey.h"
#include "platform/input/EventSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    Engine::Instance().Reset();
    TweenManager::Clear();
    EventSystem::Reset();
    BackKey::Reset();
    PlatformEvents::Clear();
    ScriptCommands::Clear();
  }
  // Frames as the app runs them: injected platform events first, then the engine step.
  static void Frames(int count, float delta = 1.0f / 60) {
    for (int i = 0; i < count; ++i) {
      PlatformEvents::DispatchInjected();
      Engine::Instance().Step(delta);
    }
  }
  static GameObject* MakeCanvas(const std::string& name = "Canvas", SortingLayer layer = SortingLayer::Default,
                                int order = 0) {
    GameObject* root = GameObject::Create(name);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetLayer(layer);
    canvas->SetOrder(order);
    return root;
  }
  // A coloured rectangle placed by its centre in its parent (anchored at the parent's bottom-left).
  static Image* MakeImage(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size,
                          Color color = Color::White()) {
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().Place({0, 0}, {0.5f, 0.5f}, centre, size);
    auto* image = object->AddComponent<Image>();
    image->SetColor(color);
    return image;
  }
};

// With an off-screen window (540 x 960, half the reference canvas) and a software renderer.
class UiWindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("ui test", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    native = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    ASSERT_NE(native, nullptr) << SDL_GetError();
    renderer = std::make_unique<Renderer>(native, std::string(OXYGROVE_TEST_DATA) + "/platform/ui/data");
    Renderer::SetCurrent(renderer.get());
  }
  void TearDown() override {
    UiTest::TearDown();  // objects first: nothing may outlive the renderer it drew with
    Renderer::SetCurrent(nullptr);
    renderer.reset();
    if (native) SDL_DestroyRenderer(native);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // One drawn frame, as the app draws it.
  void DrawFrame(float delta = 1.0f / 60) {
    renderer->BeginFrame();
    renderer->Clear(Color::FromHex("#202830"));
    PlatformEvents::DispatchInjected();
    Engine::Instance().Step(delta);
    renderer->EndFrame();
  }

  // A file name of this test alone (tests run in parallel processes).
  static std::string ScratchFile(const std::string& suffix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + "oxygrove-" + info->test_suite_name() + "-" + info->name() + "-" +
           std::to_string(getpid()) + "-" + suffix;
  }
  // The colour of the last drawn frame at a canvas point (read back through a screenshot).
  Color PixelAt(Vec2 canvas) {
    const std::string path = ScratchFile("pixel.png");
    if (!renderer->SavePng(path)) return Color::Clear();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return Color::Clear();
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    const SDL_FPoint p = renderer->CanvasToPixels(canvas.x, canvas.y);
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    Color color = Color::Clear();
    if (surface && x >= 0 && y >= 0 && x < surface->w && y < surface->h) {
      const uint32_t pixel = static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
      color = {static_cast<float>((pixel >> 16) & 255) / 255, static_cast<float>((pixel >> 8) & 255) / 255,
               static_cast<float>(pixel & 255) / 255, 1};
    }
    if (surface) SDL_FreeSurface(surface);
    std::remove(path.c_str());
    return color;
  }

  SDL_Window* window = nullptr;
  SDL_Renderer* native = nullptr;
  std::unique_ptr<Renderer> renderer;
};
