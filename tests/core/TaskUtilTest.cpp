/*
 * Delayed actions are driven by simulated frames, so a delay of half a second passes without real
 * waiting. A scheduled action belongs to a host component and must end with it, whether the host
 * is destroyed, switched off or its handle stopped. The remaining tests cover the small scene and
 * network helpers on the same fixture.
 */
#include "core/TaskUtil.h"

#include <gtest/gtest.h>

#include "core/CoreSceneFixture.h"
#include "core/LogCapture.h"
#include "core/Utillib.h"
#include "platform/scene/GameObject.h"

namespace {
class Host : public Component {};

class TaskUtilTest : public CoreSceneFixture {
 protected:
  void SetUp() override {
    CoreSceneFixture::SetUp();
    object = GameObject::Create("Host");
    host = object->AddComponent<Host>();
  }
  GameObject* object = nullptr;
  Host* host = nullptr;
  int runs = 0;
};
}  // namespace

TEST_F(TaskUtilTest, ScheduledActionsRunOnceAfterTheirDelay) {
  TaskUtil::Schedule(
      host, [this] { ++runs; }, 1.0f);
  TaskUtil::InvokeDelay(
      host, [this] { runs += 10; }, 0.5f);
  RunSeconds(0.5, 0.25f);
  // The steps of 1 and 10 tell which action ran: 10 means only the 0.5 s one, 11 means both, and a
  // repeat would show as a higher sum.
  EXPECT_EQ(runs, 10);
  RunSeconds(0.5, 0.25f);
  EXPECT_EQ(runs, 11);
  RunSeconds(2.0, 0.25f);
  EXPECT_EQ(runs, 11);
}

TEST_F(TaskUtilTest, StoppedOrOrphanedActionsNeverRun) {
  enum class End { StopHandle, DestroyHost, DeactivateHost };
  for (End end : {End::StopHandle, End::DestroyHost, End::DeactivateHost}) {
    SCOPED_TRACE(static_cast<int>(end));
    // The reset clears the scene of the previous round, so object and host must be created again
    // before they are used.
    Engine::Instance().Reset();
    object = GameObject::Create("Host");
    host = object->AddComponent<Host>();
    runs = 0;
    RoutineHandle handle = TaskUtil::Schedule(
        host, [this] { ++runs; }, 0.5f);
    // One frame lets the routine begin its wait, so it is ended halfway and not before it started.
    // The full second afterwards is well past the 0.5 s delay.
    Frames(1, 0.1f);
    if (end == End::StopHandle) handle.Stop();
    if (end == End::DestroyHost) GameObject::Destroy(object);
    if (end == End::DeactivateHost) object->SetActive(false);
    RunSeconds(1.0, 0.1f);
    EXPECT_EQ(runs, 0);
  }
}

TEST_F(TaskUtilTest, StartDelayNotifiesItsCallback) {
  host->StartRoutine(Utillib::StartDelay(0.3f, Callback<>(this, [this] { ++runs; })));
  // The checks fall at 0.2 s and 0.4 s, clear of the 0.3 s limit, so rounding in the summed frame
  // times cannot change the result.
  RunSeconds(0.2, 0.1f);
  EXPECT_EQ(runs, 0);
  RunSeconds(0.2, 0.1f);
  EXPECT_EQ(runs, 1);
}

TEST_F(TaskUtilTest, SetActiveChildSwitchesDirectChildrenOnly) {
  GameObject* a = GameObject::Create("A", object);
  GameObject* b = GameObject::Create("B", object);
  GameObject* grandchild = GameObject::Create("C", a);
  Utillib::SetActiveChild(object, false);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
  // ActiveSelf reads the object's own flag, so the grandchild still reports true although its
  // parent is now off.
  EXPECT_TRUE(grandchild->ActiveSelf());
  EXPECT_TRUE(object->ActiveSelf());
  Utillib::SetActiveChild(object, true);
  EXPECT_TRUE(a->ActiveSelf());
}

TEST_F(TaskUtilTest, CheckConnectionLogsWhenThereIsNoNetwork) {
  LogCapture log;
  Utillib::SetReachability([] { return false; });
  EXPECT_FALSE(Utillib::CheckConnection());
  EXPECT_TRUE(log.Contains("Error. Check internet connection!"));
  Utillib::SetReachability([] { return true; });
  EXPECT_TRUE(Utillib::CheckConnection());
  // The reachability function is set on the class and would outlive this test, so it is cleared
  // for the tests that follow.
  Utillib::SetReachability(nullptr);
}
