/*
 * Runs coroutines on a host component and checks when they resume, what they can wait for and what
 * ends them. Starting a routine runs its body up to the first wait; after that, engine steps
 * resume it. The small routines report through pointers to locals of the test, so those locals
 * have to outlive the routine. The tests step the engine by hand and compare frame numbers and
 * counters, and the handle returned by the start tells whether the routine is still running.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "SceneTestSupport.h"
#include "platform/log/Log.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace {

// Adds nothing of its own; it is there because routines are started on a component and end with
// it.
class Host : public Component {};

Routine MarkAfter(float seconds, int* frameSeen) {
  co_await WaitForSeconds(seconds);
  *frameSeen = static_cast<int>(Time::FrameCount());
}

// Counts after the wait, so the start itself adds nothing and each resumption adds one. It never
// ends by itself, which lets the tests see exactly when something else stops it.
Routine CountFrames(int* count) {
  while (true) {
    co_await NextFrame();
    ++*count;
  }
}

Routine Child(std::vector<std::string>* trace) {
  trace->push_back("child begins");
  co_await NextFrame();
  trace->push_back("child ends");
}

Routine Parent(std::vector<std::string>* trace) {
  trace->push_back("parent begins");
  co_await Child(trace);
  trace->push_back("parent resumes");
}

// Waits first so that the exception is thrown during a frame step and not inside StartRoutine; the
// flag stays false because the body ends at the throw.
Routine Throws(bool* after) {
  co_await NextFrame();
  throw std::runtime_error("broken routine");
  *after = true;
}

Routine WaitFor(RoutineHandle other, bool* done) {
  co_await other;
  *done = true;
}

Routine WaitFlag(const bool* flag, int* frameSeen) {
  // The lambda copies the pointer and not the value, so each check sees what the test has written
  // since.
  co_await WaitUntil([flag] { return *flag; });
  *frameSeen = static_cast<int>(Time::FrameCount());
}

// Counts logged errors while it is in scope. The listener holds this object's address, so the
// destructor has to unregister it, and a second counter alive at the same time would replace the
// first.
struct ErrorCounter {
  int errors = 0;
  ErrorCounter() {
    Log::SetListener(
        [](Log::Level level, std::string_view, void* user) {
          if (level == Log::Level::Error) ++static_cast<ErrorCounter*>(user)->errors;
        },
        this);
  }
  ~ErrorCounter() { Log::SetListener(nullptr, nullptr); }
};

class RoutineTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};

}  // namespace

TEST_F(RoutineTest, DelayedActionRunsInTheFrameItsTimeHasPassedNeverEarlier) {
  struct Case {
    float seconds;
    float delta;
    int expectedFrame;
  };
  const Case cases[] = {
      {1.0f, 1.0f / 60, 60},  // float sums of 1/60 land exactly on frame 60
      {0.5f, 1.0f / 60, 30}, {2.0f, 1.0f / 30, 60},
      {0.1f, 1.0f / 60, 6},  {0.11f, 1.0f / 60, 7},  // between frames: the next one
      {0.0f, 1.0f / 60, 1},                          // waits at least one frame
      {3.0f, 0.25f, 12},
  };
  for (const Case& c : cases) {
    // Each row needs frame numbers that start from zero again, and a new host, since the fixture's
    // host belongs to the engine state before the reset.
    Engine::Instance().Reset();
    Host* h = GameObject::Create("Host")->AddComponent<Host>();
    int seen = -1;
    h->StartRoutine(MarkAfter(c.seconds, &seen));
    // Two spare frames let a late resumption show up as a wrong frame number instead of as -1.
    for (int frame = 1; frame <= c.expectedFrame + 2 && seen < 0; ++frame) Engine::Instance().Step(c.delta);
    EXPECT_EQ(seen, c.expectedFrame) << c.seconds << " s at " << c.delta;
  }
}

TEST_F(RoutineTest, WaitForSecondsFollowsTimeScale) {
  int seen = -1;
  Time::SetTimeScale(0.5f);
  host->StartRoutine(MarkAfter(1.0f, &seen));
  // At half speed 1 s of scaled time takes 2 s of steps, or 120 frames of 1/60 s; after 119 of
  // them the wait must still hold.
  Frames(119);
  EXPECT_EQ(seen, -1);
  Frames(1);
  EXPECT_EQ(seen, 120);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  int count = 0;
  host->StartRoutine(CountFrames(&count));
  EXPECT_EQ(count, 0);
  Frames(5);
  EXPECT_EQ(count, 5);
}

TEST_F(RoutineTest, NestedRoutineRunsAsChildAndResumesParent) {
  std::vector<std::string> trace;
  RoutineHandle handle = host->StartRoutine(Parent(&trace));
  // Both bodies ran inside StartRoutine: awaiting the child starts it at once, up to its own first
  // wait.
  EXPECT_EQ(trace, (std::vector<std::string>{"parent begins", "child begins"}));
  EXPECT_TRUE(handle.IsRunning());
  // One step is enough for the child to end and the parent to go on; the hand-over costs no extra
  // frame.
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes"}));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, HandleStopsOneRoutine) {
  int stopped = 0, kept = 0;
  RoutineHandle first = host->StartRoutine(CountFrames(&stopped));
  host->StartRoutine(CountFrames(&kept));
  Frames(2);
  first.Stop();
  first.Stop();  // no effect when already ended
  Frames(3);
  EXPECT_EQ(stopped, 2);
  EXPECT_EQ(kept, 5);
  EXPECT_FALSE(first.IsRunning());
}

TEST_F(RoutineTest, AwaitingAHandleResumesAfterTheOtherEnds) {
  int seen = -1;
  bool done = false;
  // 0.05 s is 3 frames of 1/60 s, so nothing has ended after two. The check after the fourth
  // leaves room for the waiting routine to resume in frame 3 or 4.
  RoutineHandle timer = host->StartRoutine(MarkAfter(0.05f, &seen));
  host->StartRoutine(WaitFor(timer, &done));
  Frames(2);
  EXPECT_FALSE(done);
  Frames(2);
  EXPECT_EQ(seen, 3);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
  bool flag = false;
  int seen = -1;
  host->StartRoutine(WaitFlag(&flag, &seen));
  Frames(3);
  EXPECT_EQ(seen, -1);
  // Set between frames, so the check made in frame 4 is the first that can see it.
  flag = true;
  Frames(1);
  EXPECT_EQ(seen, 4);
}

TEST_F(RoutineTest, WaitUntilAlreadyTrueContinuesAtOnce) {
  bool flag = true;
  int seen = -1;
  host->StartRoutine(WaitFlag(&flag, &seen));
  // The condition is tested before suspending, so the body finishes within StartRoutine, while the
  // frame count is still 0.
  EXPECT_EQ(seen, 0);
}

TEST_F(RoutineTest, RoutinesStopWithTheirHost) {
  enum class Ending { DestroyObject, DestroyComponent, Deactivate, DeactivateParent, Disable, StopAll };
  for (Ending ending : {Ending::DestroyObject, Ending::DestroyComponent, Ending::Deactivate, Ending::DeactivateParent,
                        Ending::Disable, Ending::StopAll}) {
    Engine::Instance().Reset();
    GameObject* parent = GameObject::Create("Parent");
    GameObject* object = GameObject::Create("Child", parent);
    Host* h = object->AddComponent<Host>();
    int count = 0;
    RoutineHandle handle = h->StartRoutine(CountFrames(&count));
    Frames(1);
    switch (ending) {
      case Ending::DestroyObject: GameObject::Destroy(object); break;
      case Ending::DestroyComponent: Component::Destroy(h); break;
      case Ending::Deactivate: object->SetActive(false); break;
      case Ending::DeactivateParent: parent->SetActive(false); break;
      case Ending::Disable: h->SetEnabled(false); break;
      case Ending::StopAll: h->StopAllRoutines(); break;
    }
    // Asked before another step runs: each way of ending the host, or just its routines, has to
    // end the routine within the call. The frames after that confirm that the count stays at 1.
    EXPECT_FALSE(handle.IsRunning()) << static_cast<int>(ending);
    Frames(3);
    EXPECT_EQ(count, 1) << static_cast<int>(ending);
  }
}

TEST_F(RoutineTest, StartingOnAnInactiveHostIsRefused) {
  ErrorCounter errors;
  host->Owner().SetActive(false);
  int count = 0;
  RoutineHandle handle = host->StartRoutine(CountFrames(&count));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(errors.errors, 1);
  // Activating the host later must not revive the refused routine, so the count stays 0.
  host->Owner().SetActive(true);
  Frames(2);
  EXPECT_EQ(count, 0);
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
  ErrorCounter errors;
  bool after = false;
  int count = 0;
  RoutineHandle failing = host->StartRoutine(Throws(&after));
  host->StartRoutine(CountFrames(&count));
  Frames(3);
  EXPECT_FALSE(failing.IsRunning());
  EXPECT_FALSE(after);
  EXPECT_EQ(errors.errors, 1);
  // The counting routine ran in all three frames, including the one in which its neighbour threw.
  EXPECT_EQ(count, 3);
}

namespace {

// After DestroyImmediate the body still runs on to its next wait, so its coroutine frame must
// survive that long, and self may no longer be used. The last increment is never reached, which
// leaves steps at 2.
Routine DestroysOwnHost(Component* self, int* steps) {
  ++*steps;
  co_await NextFrame();
  ++*steps;
  GameObject::DestroyImmediate(&self->Owner());
  co_await NextFrame();
  ++*steps;
}

// Takes the handle's address because the handle exists only once StartRoutine has returned; the
// first wait makes sure the test has assigned it before Stop is called.
Routine StopsItself(RoutineHandle* own, int* steps) {
  co_await NextFrame();
  ++*steps;
  own->Stop();
  co_await NextFrame();
  ++*steps;
}

Routine ChildForever(int* count) {
  while (true) {
    co_await NextFrame();
    ++*count;
  }
}

Routine ParentOfForever(int* count) { co_await ChildForever(count); }

}  // namespace

TEST_F(RoutineTest, RoutineMayDestroyItsOwnHost) {
  int steps = 0;
  RoutineHandle handle = host->StartRoutine(DestroysOwnHost(host, &steps));
  Frames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(SceneManager::Roots().empty());
}

TEST_F(RoutineTest, RoutineMayStopItself) {
  int steps = 0;
  RoutineHandle handle;
  handle = host->StartRoutine(StopsItself(&handle, &steps));
  Frames(3);
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StoppingTheParentStopsItsChild) {
  int count = 0;
  RoutineHandle handle = host->StartRoutine(ParentOfForever(&count));
  Frames(2);
  // Only the parent's handle is known here; stopping it has to reach the child it is waiting for,
  // or the count would go on to 4.
  handle.Stop();
  Frames(2);
  EXPECT_EQ(count, 2);
}

TEST_F(RoutineTest, RoutineStartedDuringTheRoutinePhaseWaitsForItsFirstFrame) {
  int count = 0;
  // Host and counter come in as parameters, which the coroutine frame keeps; captures would live
  // in the lambda object instead.
  auto starter = [](Component* self, int* counter) -> Routine {
    co_await NextFrame();
    self->StartRoutine(CountFrames(counter));
  };
  host->StartRoutine(starter(host, &count));
  // The new routine is started in the middle of this frame and reaches its first wait, but it must
  // not be resumed in the same frame. The next two frames then give 2.
  Frames(1);
  EXPECT_EQ(count, 0);
  Frames(2);
  EXPECT_EQ(count, 2);
}
