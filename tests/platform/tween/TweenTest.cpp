/*
 * Drives tweens through whole frames of a fixed step and checks the values, callbacks and counts
 * they leave behind. Tweens creates them, TweenManager advances and counts them, and Frames
 * supplies the time, so a tween moves only when a test runs frames. Most expectations are plain
 * arithmetic: frames times 0.25 s, divided by the duration, passed through the ease. A tween reads
 * its start value when it begins rather than when it is made, and several tests depend on that.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTestSupport.h"

namespace {

constexpr float Step = 0.25f;  // exact in binary, so elapsed times add up exactly

// Gives each test a fresh object at the origin, so X() reads directly as the distance moved. The
// base SetUp has to run first, because the object is created in the scene it prepares.
class TweenTest : public UiTest {
 protected:
  GameObject* object = nullptr;
  void SetUp() override {
    UiTest::SetUp();
    object = GameObject::Create("Mover");
    object->Transform().SetAnchoredPosition({0, 0});
  }
  float X() const { return object->Transform().AnchoredPosition().x; }
};

TEST_F(TweenTest, MovesLinearlyOverItsDurationAndEndsExactly) {
  int completions = 0;
  Tweens::MoveAnchored(object, {100, 0}, 1)->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Frames(2, Step);
  EXPECT_FLOAT_EQ(X(), 50);
  Frames(2, Step);
  EXPECT_FLOAT_EQ(X(), 100);
  EXPECT_EQ(completions, 1);
  // Frames past the end must neither repeat the completion callback nor keep the tween in the
  // manager.
  Frames(4, Step);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  auto tween = Tweens::MoveAnchored(object, {100, 0}, 1);
  EXPECT_EQ(tween->GetEase(), Ease::OutQuad);
  Frames(2, Step);
  // OutQuad at half time is 1 - 0.5^2 = 0.75, hence 75 where a linear tween would be at 50.
  EXPECT_FLOAT_EQ(X(), 75);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItBegins) {
  Tweens::MoveAnchored(object, {100, 0}, 1)->SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(1, Step);
  object->Transform().SetAnchoredPosition({60, 0});  // moved during the delay
  Frames(1, Step);
  // The second frame uses up the 0.5 s delay exactly and leaves no time for the move, so the
  // placement at 60 still stands. Two more frames cover half of the way from 60 to 100, which is
  // 80.
  EXPECT_FLOAT_EQ(X(), 60);
  Frames(2, Step);
  EXPECT_FLOAT_EQ(X(), 80);
}

// Start runs inside the first frame, and the tween it makes gets none of that frame's time.
// Otherwise X would already be 25 after one frame, and the result would depend on when in the
// frame a tween was created.
TEST_F(TweenTest, MadeDuringAFrameStartsWithTheNextOne) {
  class Starter : public Component {
   protected:
    void Start() override { Tweens::MoveAnchored(&Owner(), {100, 0}, 1)->SetEase(Ease::Linear); }
  };
  object->AddComponent<Starter>();
  Frames(1, Step);
  EXPECT_FLOAT_EQ(X(), 0);
  Frames(1, Step);
  EXPECT_FLOAT_EQ(X(), 25);
}

// One row of the loop table: the settings, the number of steps to run, and the state expected
// after them.
struct LoopCase {
  int loops;
  Tween::LoopType type;
  int frames;  // of 0.25 s over a 1 s tween from 0 to 100, linear
  float value;
  int completedLoops;
  bool active;
};

void PrintTo(const LoopCase& c, std::ostream* out) {
  *out << c.loops << (c.type == Tween::LoopType::Yoyo ? " yo-yo" : " restart") << " loops after " << c.frames
       << " steps";
}

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, LoopValuesAndCounts) {
  const auto& c = GetParam();
  int steps = 0, completions = 0;
  auto tween = Tweens::MoveAnchored(object, {100, 0}, 1);
  tween->SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
    ++completions;
  });
  Frames(c.frames, Step);
  EXPECT_FLOAT_EQ(X(), c.value);
  EXPECT_EQ(tween->CompletedLoops(), c.completedLoops);
  // The step callback fires at the end of each loop, the last one included, so its count matches
  // CompletedLoops even for a finished tween.
  EXPECT_EQ(steps, c.completedLoops);
  EXPECT_EQ(tween->IsActive(), c.active);
  EXPECT_EQ(completions, c.active ? 0 : 1);
}

// Yo-yo turns every second loop round: 5 steps are 1.25 s, one loop plus a quarter of the way
// back, so 75. After 17 steps four loops are done and the fifth runs forward again, so 25. A
// finished restart tween rests at 100 instead of wrapping to 0, while two yo-yo loops rest at 0,
// and extra frames (the row with 20) change nothing.
INSTANTIATE_TEST_SUITE_P(Table, TweenLoops,
                         ::testing::Values(LoopCase{3, Tween::LoopType::Restart, 6, 50, 1, true},
                                           LoopCase{3, Tween::LoopType::Restart, 12, 100, 3, false},
                                           LoopCase{2, Tween::LoopType::Yoyo, 5, 75, 1, true},
                                           LoopCase{2, Tween::LoopType::Yoyo, 8, 0, 2, false},
                                           LoopCase{2, Tween::LoopType::Yoyo, 20, 0, 2, false},
                                           LoopCase{Tween::Endless, Tween::LoopType::Yoyo, 17, 25, 4, true},
                                           LoopCase{Tween::Endless, Tween::LoopType::Restart, 41, 25, 10, true}));

TEST_F(TweenTest, KillLeavesTheValueAndKillCompleteJumpsToTheEnd) {
  int completions = 0;
  auto a = Tweens::MoveAnchored(object, {100, 0}, 1);
  a->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Frames(1, Step);
  // A plain Kill stops the tween where it is. The four frames that follow would have been enough
  // to finish it, so 25 and no completion show that it is really out of the update.
  a->Kill();
  Frames(4, Step);
  EXPECT_FLOAT_EQ(X(), 25);
  EXPECT_EQ(completions, 0);

  auto b = Tweens::MoveAnchored(object, {200, 0}, 1);
  b->OnComplete([&] { ++completions; });
  b->Kill(true);
  // The second Kill(true) meets a tween that is already finished and must not run the completion
  // callback again. No frame runs in this half, so the jump to 200 happens inside the call.
  b->Kill(true);
  EXPECT_FLOAT_EQ(X(), 200);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DiesWithItsTargetWithoutCallbacks) {
  int completions = 0;
  auto tween = Tweens::MoveAnchored(object, {100, 0}, 1);
  tween->OnComplete([&] { ++completions; });
  Frames(1, Step);
  // Eight frames are well past the 0.75 s still left, so a tween that outlived its target would
  // have completed here. The handle held by the test can still be asked whether it is active.
  GameObject::Destroy(object);
  Frames(8, Step);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByIdAndByTarget) {
  GameObject* other = GameObject::Create("Other");
  Tweens::MoveAnchored(object, {100, 0}, 1)->SetId("slide");
  Tweens::ScaleTo(object, 2, 1);
  Tweens::MoveAnchored(other, {100, 0}, 1)->SetId("slide");
  Tweens::ScaleTo(other, 2, 1);
  // An id is matched across targets, so this ends the slide on both objects and returns 2. That
  // leaves one scale tween on each: KillTarget then finds 1 on the first object, and the other
  // object's stays as the single active one.
  EXPECT_EQ(Tweens::Kill("slide"), 2);
  EXPECT_TRUE(TweenManager::IsTweening(object));
  EXPECT_EQ(Tweens::KillTarget(object), 1);
  EXPECT_FALSE(TweenManager::IsTweening(object));
  EXPECT_TRUE(TweenManager::IsTweening(other));
  EXPECT_EQ(TweenManager::ActiveCount(), 1);
}

// Each blended tween adds its own share of movement per frame instead of writing an absolute
// position, so overlapping tweens and outside placements sum up. In y that is 146 - 300 = -154,
// and in x 10 + 5 = 15. With absolute writes the last tween would wipe out the others.
TEST_F(TweenTest, BlendedRelativeMovesAddUp) {
  object->Transform().SetLocalPosition({10, 0});
  Tweens::BlendMoveLocalBy(object, {0, 146}, 0.5f);
  Tweens::BlendMoveLocalBy(object, {0, -300}, 1);
  Frames(1, Step);
  object->Transform().SetLocalPosition(object->Transform().LocalPosition() + Vec2{5, 0});  // a placement meanwhile
  Frames(8, Step);
  EXPECT_FLOAT_EQ(object->Transform().LocalPosition().x, 15);
  EXPECT_FLOAT_EQ(object->Transform().LocalPosition().y, -154);
}

TEST_F(TweenTest, SequencePlaysItemsInOrderAndReadsStartsWhenReached) {
  std::vector<std::string> events;
  // Timeline: the first move takes 0 to 0.5 s, the pause lasts until 1.0 s, the callback sits at
  // 1.0 s without any length, and the relative move takes 1.0 to 1.5 s.
  auto sequence = Tweens::NewSequence(object);
  // The setters hand back the tween itself rather than the shared pointer, so shared_from_this is
  // needed to get the pointer that Append takes.
  sequence->Append(Tweens::MoveAnchoredX(object, 100, 0.5f)->SetEase(Ease::Linear).shared_from_this());
  sequence->AppendInterval(0.5f);
  sequence->AppendCallback([&] { events.push_back("callback at " + std::to_string(X())); });
  sequence->Append(Tweens::MoveAnchoredBy(object, {50, 0}, 0.5f)->SetEase(Ease::Linear).shared_from_this());
  sequence->OnComplete([&] { events.push_back("done"); });
  EXPECT_FLOAT_EQ(sequence->Duration(), 1.5f);
  EXPECT_EQ(TweenManager::ActiveCount(), 1);  // the children belong to the sequence
  Frames(1, Step);
  EXPECT_FLOAT_EQ(X(), 50);
  // The fourth frame ends exactly at 1.0 s: the callback is due and fires, but the relative move
  // has had no time yet, so X is still 100.
  Frames(3, Step);
  EXPECT_FLOAT_EQ(X(), 100);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], "callback at 100.000000");
  Frames(1, Step);
  EXPECT_FLOAT_EQ(X(), 125);  // the relative move started from where the first one ended
  Frames(1, Step);
  EXPECT_FLOAT_EQ(X(), 150);
  EXPECT_EQ(events.back(), "done");
  EXPECT_EQ(events.size(), 2u);
}

// The callback sits at the very end of the 0.5 s sequence, so it must fire on the same frame that
// closes the loop. Six frames make 1.5 s, which is three passes, and both counters reach 3.
TEST_F(TweenTest, LoopingSequenceRestartsItsCallbacks) {
  int calls = 0, steps = 0;
  auto sequence = Tweens::NewSequence();
  sequence->AppendInterval(0.5f).AppendCallback([&] { ++calls; });
  sequence->SetLoops(3).OnStepComplete([&] { ++steps; });
  Frames(6, Step);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
  TweenPtr second;
  auto first = Tweens::MoveAnchored(object, {100, 0}, 0.25f);
  first->SetEase(Ease::Linear).OnComplete([&] {
    // This runs while the first tween is completing and kills the tweens of that same target, so
    // the manager has to cope with its collection changing during the update.
    Tweens::KillTarget(object);
    second = Tweens::MoveAnchored(object, {0, 0}, 0.5f)->SetEase(Ease::Linear).shared_from_this();
  });
  Frames(1, Step);
  EXPECT_FLOAT_EQ(X(), 100);
  ASSERT_TRUE(second);
  // The second tween starts from 100 on the frame after the callback and covers half of its 0.5 s
  // in that frame, so it stands at 50.
  Frames(1, Step);
  EXPECT_FLOAT_EQ(X(), 50);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTime) {
  int calls = 0;
  // No target is given, so the call is not tied to the life of any object. It is due on the second
  // frame, and the frames after that must not run it again.
  Tweens::DelayedCall(nullptr, 0.5f, [&] { ++calls; });
  Frames(1, Step);
  EXPECT_EQ(calls, 0);
  Frames(3, Step);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  Time::SetTimeScale(0);
  GameObject* other = GameObject::Create("Other");
  Tweens::MoveAnchoredX(object, 100, 1)->SetEase(Ease::Linear);
  Tweens::MoveAnchoredX(other, 100, 1)->SetEase(Ease::Linear).SetUnscaled(true);
  Frames(2, Step);
  // The time scale is static and would outlast this test, so it goes back to 1 as soon as the
  // frames have run.
  Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FLOAT_EQ(other->Transform().AnchoredPosition().x, 50);
}

TEST_F(TweenTest, AnEngineResetDropsTheTweensOfTheOldScene) {
  int calls = 0;
  Tweens::DelayedCall(nullptr, 0.25f, [&] { ++calls; });
  Engine::Instance().Reset();  // as another test's fixture does, without clearing tweens
  // A tween made after the reset has to run normally to its end. The four frames also cover the
  // 0.25 s of the dropped call, which would have raised the counter if it had survived.
  Tweens::MoveAnchoredX(GameObject::Create("New"), 10, 0.25f);
  Frames(4, Step);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

}  // namespace
