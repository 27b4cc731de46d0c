/*
 * Checks the order of work inside Engine::Step, the hooks attached to its phases, and what Reset
 * clears. Components, hooks and scene builders each leave a word in the shared CallLog through
 * Note, so one expected list describes a whole frame. Work asked for during a frame, such as a
 * scene load or a destruction, waits for its own phase, while a load outside a frame runs at once.
 * The log grows until it is cleared, so tests clear it before the part they measure.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/scene/MainThreadQueue.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace {

using Calls = std::vector<std::string>;

void Note(std::string what) { CallLog().push_back(std::move(what)); }

// Records its Start and Update and, on its first Update, starts a routine, destroys a victim
// and asks for a scene load so that every phase of one frame leaves a mark.
class PhaseProbe : public Component {
 public:
  // Doubles as the switch for the one-time work: while it is null, Update only leaves its mark.
  GameObject* victim = nullptr;

 protected:
  void Start() override { Note("start"); }
  void Update() override {
    Note("update");
    if (!victim) return;
    StartRoutine(Resumed());
    // The field is emptied before the object goes, so the second frame neither destroys it again
    // nor asks for another load.
    GameObject::Destroy(std::exchange(victim, nullptr));
    SceneManager::LoadScene("Next");
  }

 private:
  static Routine Resumed() {
    // Suspends before the mark, so "routine" shows up in the frame after the one that started it.
    co_await NextFrame();
    Note("routine");
  }
};

// Shows when the victim is really torn down, as opposed to when Destroy was called on it.
class Witness : public Component {
 protected:
  void OnDestroy() override { Note("destroy"); }
};

class EngineTest : public SceneTest {};

}  // namespace

TEST_F(EngineTest, OneStepRunsItsPhasesInOrder) {
  auto& engine = Engine::Instance();
  SceneManager::Register("Next", [] { Note("load"); });
  engine.AddHook(FramePhase::Input, [] { Note("input"); });
  engine.AddHook(FramePhase::Tweens, [] { Note("tweens"); });
  engine.AddHook(FramePhase::Draw, [] { Note("draw"); });
  GameObject* keeper = GameObject::Create("Keeper");
  // The probe has to outlive the load of "Next", or the second step would have no update to
  // record.
  keeper->DontDestroyOnLoad();
  auto* probe = keeper->AddComponent<PhaseProbe>();
  probe->victim = GameObject::Create("Victim", keeper);
  probe->victim->AddComponent<Witness>();
  MainThreadQueue::Post([] { Note("queued"); });
  engine.Step(1.0f / 60);
  // Update asked for the destruction first and the load second, yet the load comes first because
  // each waits for its own phase. Both are finished before drawing.
  EXPECT_EQ(CallLog(), (Calls{"queued", "input", "start", "update", "tweens", "load", "destroy", "draw"}));
  CallLog().clear();
  engine.Step(1.0f / 60);
  // The queued call and Start run once, so neither returns; the routine resumes after the updates.
  EXPECT_EQ(CallLog(), (Calls{"input", "update", "routine", "tweens", "draw"}));
  EXPECT_EQ(Time::FrameCount(), 2);
  EXPECT_FALSE(engine.InFrame());
}

TEST_F(EngineTest, LoadOutsideAFrameHappensAtOnce) {
  SceneManager::Register("Next", [] { Note("load"); });
  SceneManager::LoadScene("Next");
  EXPECT_EQ(CallLog(), (Calls{"load"}));
}

TEST_F(EngineTest, HooksAddedOrRemovedDuringAWalkChangeTheNextWalk) {
  auto& engine = Engine::Instance();
  int second = 0;
  int late = -1;
  // Declared ahead of the first hook, which captures it by reference and reads it only in a step,
  // when the second hook's id has been stored.
  int secondId = 0;
  engine.AddHook(FramePhase::Draw, [&] {
    Note("first");
    // Without this guard each walk would add one more hook.
    if (late < 0) late = engine.AddHook(FramePhase::Draw, [] { Note("late"); });
    engine.RemoveHook(secondId);
  });
  secondId = engine.AddHook(FramePhase::Draw, [&] { ++second; });
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(second, 1);  // removed during the first walk, which still ran it
  // The first walk runs the two original hooks, the second runs "first" and "late"; the removed
  // hook counts its calls and leaves no mark.
  EXPECT_EQ(CallLog(), (Calls{"first", "first", "late"}));
  engine.RemoveHook(late);
  CallLog().clear();
  engine.Step(0.1f);
  EXPECT_EQ(CallLog(), (Calls{"first"}));
}

TEST_F(EngineTest, ResetForgetsObjectsHooksScenesAndTime) {
  auto& engine = Engine::Instance();
  SceneManager::Register("Next", [] {});
  SceneManager::LoadScene("Next");
  GameObject::Create("Left")->AddComponent<Probe>("left");
  engine.AddHook(FramePhase::Draw, [] { Note("draw"); });
  engine.SetPaused(true);
  engine.Quit();
  // Gives Reset a counted frame and elapsed time to forget.
  engine.Step(0.5f);
  engine.Reset();
  // Drops marks made before and during the reset, so the log shows only what survived it.
  CallLog().clear();
  engine.Step(0.5f);
  EXPECT_TRUE(CallLog().empty());
  EXPECT_TRUE(SceneManager::Roots().empty());
  EXPECT_FALSE(SceneManager::IsRegistered("Next"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "");
  EXPECT_FALSE(engine.IsPaused());
  EXPECT_FALSE(engine.QuitRequested());
  EXPECT_EQ(Time::FrameCount(), 1);
}
