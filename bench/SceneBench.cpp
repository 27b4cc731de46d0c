// Per-frame cost of the scene layer: an empty frame against 10,000 updating objects and against
// 10,000 running routines. Compare the per-iteration times for the ratios.
#include <benchmark/benchmark.h>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"

namespace {

constexpr int kCount = 10000;
constexpr float kFrame = 1.0f / 60;

// The update is a single increment, so the measured time is mostly the engine's cost of reaching
// each object.
class Ticker : public Component {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

class Host : public Component {};

// Loops forever, so the number of running routines stays constant while frames are timed;
// resetting the engine ends the run.
Routine EveryFrame(int* counter) {
  while (true) {
    co_await NextFrame();
    ++*counter;
  }
}

// At 60 steps a second each routine resumes about once in 60 frames, so most frames measure only
// the cost of waiting. All start together and so come due together.
Routine EverySecond(int* counter) {
  while (true) {
    co_await WaitForSeconds(1.0f);
    ++*counter;
  }
}

void RunFrames(benchmark::State& state) {
  Engine::Instance().Step(kFrame);  // first frame starts everything
  for (auto _ : state) Engine::Instance().Step(kFrame);
  // Leaves no objects or routines behind for the next benchmark.
  Engine::Instance().Reset();
}

}  // namespace

static void BM_EmptyFrame(benchmark::State& state) {
  Engine::Instance().Reset();
  RunFrames(state);
}
BENCHMARK(BM_EmptyFrame);

static void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  Engine::Instance().Reset();
  for (int i = 0; i < kCount; ++i) GameObject::Create("Ticker")->AddComponent<Ticker>();
  RunFrames(state);
}
BENCHMARK(BM_FrameWithUpdatingObjects);

static void BM_FrameWithNextFrameRoutines(benchmark::State& state) {
  Engine::Instance().Reset();
  // Static, so the address the routines hold outlives this call; the count carries over if the
  // library runs the function again.
  static int counter = 0;
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  for (int i = 0; i < kCount; ++i) host->StartRoutine(EveryFrame(&counter));
  RunFrames(state);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameWithNextFrameRoutines);

static void BM_FrameWithWaitingRoutines(benchmark::State& state) {
  Engine::Instance().Reset();
  static int counter = 0;
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  for (int i = 0; i < kCount; ++i) host->StartRoutine(EverySecond(&counter));
  RunFrames(state);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameWithWaitingRoutines);
