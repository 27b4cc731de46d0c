// A frame of the game screen with the Shop tab's wheel in view: the countdown running (Arg 0,
// the panel only compares whole seconds) and the wheel turning (Arg 1, the wheel's rotation set
// every frame). The difference between them is the turn's share of a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameScreen.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "session/GameScene.h"
#include "spin/SpinData.h"
#include "spin/SpinManager.h"
#include "ui/Tab.h"

namespace {
void BM_FrameWithWheelOpen(benchmark::State& state) {
  Engine::Instance().Reset();
  TweenManager::Clear();
  Preferences::SetInstance(std::make_unique<MemoryPreferences>());
  Clock::SetInstance(std::make_unique<ManualClock>(DateTime::FromCivil(2026, 6, 1, 12, 0, 0)));
  GameScene::Build();
  GameScreen::Build();
  for (int i = 0; i < 2; ++i) Engine::Instance().Step(1.0f / 60);
  Tab::Instance()->OnClick(TabState::Shop);
  for (int i = 0; i < 40; ++i) Engine::Instance().Step(1.0f / 60);
  SpinManager* wheel = SpinManager::Instance();
  wheel->Spin();  // the first spin: afterwards the countdown runs
  for (int i = 0; i < 4 * 60 && wheel->Spinning(); ++i) Engine::Instance().Step(1.0f / 60);
  wheel->ReceiveSpinValue();

  const bool turning = state.range(0) == 1;
  for (auto _ : state) {
    if (turning && !wheel->Spinning()) {
      state.PauseTiming();
      wheel->OnVideoRewarded();
      Engine::Instance().Step(1.0f / 60);
      state.ResumeTiming();
    }
    Engine::Instance().Step(1.0f / 60);
  }

  Engine::Instance().Reset();
  TweenManager::Clear();
  Clock::SetInstance(nullptr);
}
BENCHMARK(BM_FrameWithWheelOpen)->Arg(0)->Arg(1);
}  // namespace
