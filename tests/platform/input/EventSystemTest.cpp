/*
 * Sends presses, moves, releases and wheel turns in canvas coordinates and checks which components
 * hear of them and in what order. A press goes to the nearest handler at or above the object hit;
 * a move that reaches the drag threshold turns it into a drag, which may belong to an object
 * further up. The scroll fixture builds a view with taller content and a button to test that
 * hand-over, clamping, spring-back, inertia and the wheel. Pointer calls take effect at once,
 * while motion over time and value notifications need Frames to run.
 */
#include "platform/input/EventSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/IBeginDragHandler.h"
#include "platform/input/IDragHandler.h"
#include "platform/input/IEndDragHandler.h"
#include "platform/input/IPointerClickHandler.h"
#include "platform/input/IPointerDownHandler.h"
#include "platform/input/IPointerUpHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTestSupport.h"

namespace {

// Records every pointer event it takes, as "Name:Event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  explicit Recorder(std::vector<std::string>& log) : log(log) {}
  void OnPointerDown(PointerEventData&) override { Add("Down"); }
  void OnPointerUp(PointerEventData&) override { Add("Up"); }
  void OnPointerClick(PointerEventData&) override { Add("Click"); }
  void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
  void OnDrag(PointerEventData&) override { Add("Drag"); }
  void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }

 private:
  // The owner's name goes in front because several recorders may share one log, which then shows
  // the order across objects.
  void Add(const char* event) { log.push_back(Owner().Name() + ":" + event); }
  // A reference, so the log must outlive any event sent to this component.
  std::vector<std::string>& log;
};

using Log = std::vector<std::string>;

class EventSystemTest : public UiTest {};

struct MoveCase {
  std::string name;
  float distance;
  Log expected;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case by name in
// failure messages instead of dumping its bytes.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class ClickOrDrag : public EventSystemTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ClickOrDrag, ByTheDragThreshold) {
  Log log;
  GameObject* canvas = MakeCanvas();
  // The image spans x 340 to 740. A move of 300 ends at 840, off the image, and the drag events
  // must still reach it.
  MakeImage(canvas, "Tree", {540, 960}, {400, 400})->Owner().AddComponent<Recorder>(log);
  EventSystem::PointerDown(EventSystem::MouseId, {540, 960});
  EventSystem::PointerMove(EventSystem::MouseId, {540 + GetParam().distance, 960});
  EventSystem::PointerUp(EventSystem::MouseId, {540 + GetParam().distance, 960});
  EXPECT_EQ(log, GetParam().expected);
}

// The threshold itself already counts as a drag. The move that starts a drag sends BeginDrag and
// Drag together, and the release then sends Up before EndDrag with no Click. The names become part
// of the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ClickOrDrag,
    ::testing::Values(
        MoveCase{"Still", 0, {"Tree:Down", "Tree:Up", "Tree:Click"}},
        MoveCase{"BelowThreshold", EventSystem::DefaultDragThreshold - 1, {"Tree:Down", "Tree:Up", "Tree:Click"}},
        MoveCase{"AtThreshold",
                 EventSystem::DefaultDragThreshold,
                 {"Tree:Down", "Tree:BeginDrag", "Tree:Drag", "Tree:Up", "Tree:EndDrag"}},
        MoveCase{"OffTheTarget", 300, {"Tree:Down", "Tree:BeginDrag", "Tree:Drag", "Tree:Up", "Tree:EndDrag"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(EventSystemTest, ReleasingOffTheControlIsNoClick) {
  Log log;
  GameObject* canvas = MakeCanvas();
  // Takes presses and clicks only: moving away drags nothing, and the release elsewhere is no click.
  class Clickable : public Component, public IPointerClickHandler {
   public:
    explicit Clickable(Log& log) : log(log) {}
    void OnPointerClick(PointerEventData&) override { log.push_back("Click"); }
    Log& log;
  };
  MakeImage(canvas, "Button", {540, 960}, {200, 200})->Owner().AddComponent<Clickable>(log);
  EventSystem::PointerDown(EventSystem::MouseId, {540, 960});
  // The button spans x 440 to 640, so 900 is outside it.
  EventSystem::PointerUp(EventSystem::MouseId, {900, 960});
  EXPECT_TRUE(log.empty());
  EventSystem::PointerDown(EventSystem::MouseId, {540, 960});
  // 560 is still inside the button, so a small slip between press and release does not cost the
  // click.
  EventSystem::PointerUp(EventSystem::MouseId, {560, 960});
  EXPECT_EQ(log, (Log{"Click"}));
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerUpTheHierarchy) {
  Log log;
  GameObject* canvas = MakeCanvas();
  Image* row = MakeImage(canvas, "Row", {540, 960}, {800, 200});
  row->Owner().AddComponent<Recorder>(log);
  Image* icon = MakeImage(&row->Owner(), "Icon", {100, 100}, {80, 80});  // no handler: the row takes it
  // The icon was placed relative to the row, so the press asks its transform for the canvas
  // position.
  EventSystem::PointerDown(1, icon->Owner().Transform().Position());
  EventSystem::PointerUp(1, icon->Owner().Transform().Position());
  EXPECT_EQ(log, (Log{"Row:Down", "Row:Up", "Row:Click"}));
}

class ScrollFixture : public EventSystemTest {
 protected:
  // A 600 x 800 viewport (bottom-left 240, 560) with content 600 x 2000 anchored at its bottom.
  void Build(ScrollRect::MovementType movement) {
    GameObject* canvas = MakeCanvas();
    Image* view = MakeImage(canvas, "View", {540, 960}, {600, 800}, Color::FromHex("#333333"));
    scroll = view->Owner().AddComponent<ScrollRect>();
    scroll->SetMovementType(movement);
    // Without inertia the content rests where the drag leaves it, which lets the tests compare
    // exact positions.
    scroll->SetInertia(false);
    content = GameObject::Create("Content", &view->Owner());
    // The lowest y follows from the heights: 800 - 2000 = -1200.
    content->Transform().Place({0.5f, 0}, {0.5f, 0}, {0, 0}, {600, 2000});
    scroll->SetContent(content);
    button = MakeImage(content, "Button", {300, 100}, {300, 100})->Owner().AddComponent<Button>();
    button->AddListener([this] { ++clicks; });
  }
  float ContentY() const { return content->Transform().AnchoredPosition().y; }
  ScrollRect* scroll = nullptr;
  GameObject* content = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollFixture, DragStartedOnAButtonScrollsTheViewAndCancelsTheClick) {
  Build(ScrollRect::MovementType::Clamped);
  // Taken once before the drag: the button moves along with the content, so reading it inside the
  // loop would change the path of the finger.
  const Vec2 onButton = button->Owner().Transform().Position();
  EventSystem::PointerDown(EventSystem::MouseId, onButton);
  EXPECT_TRUE(button->IsPressed());
  // Each move is measured from the press point, so ten steps of 30 end at -300. The button must
  // lose its pressed state on the way, since the drag now belongs to the scroll view above it.
  for (int i = 1; i <= 10; ++i) EventSystem::PointerMove(EventSystem::MouseId, onButton + Vec2{0, -30.0f * i});
  EXPECT_FALSE(button->IsPressed());
  EventSystem::PointerUp(EventSystem::MouseId, onButton + Vec2{0, -300});
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(ContentY(), -300);  // moved with the finger, within bounds
  // The position is read again because the button went down with the content. This tap shows that
  // the cancelled click leaves the button usable.
  EventSystem::PointerDown(EventSystem::MouseId, button->Owner().Transform().Position());
  EventSystem::PointerUp(EventSystem::MouseId, button->Owner().Transform().Position());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollFixture, AViewThatTakesDragsItselfCanPassThemOnToTheScrollView) {
  Build(ScrollRect::MovementType::Clamped);
  // As a board tree does outside move mode: it takes the drag and hands it to the board.
  class Forwarder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
   public:
    explicit Forwarder(ScrollRect* scroll) : scroll(scroll) {}
    // The tree is the nearest drag handler, so the scroll view above hears nothing by itself.
    // Begin, drag and end are all passed on, and the end is what the last check of IsDragging
    // depends on.
    void OnBeginDrag(PointerEventData& data) override { scroll->OnBeginDrag(data); }
    void OnDrag(PointerEventData& data) override { scroll->OnDrag(data); }
    void OnEndDrag(PointerEventData& data) override { scroll->OnEndDrag(data); }
    ScrollRect* scroll;
  };
  Image* tree = MakeImage(content, "Tree", {100, 300}, {150, 150});
  tree->Owner().AddComponent<Forwarder>(scroll);
  const Vec2 start = tree->Owner().Transform().Position();
  EventSystem::PointerDown(EventSystem::MouseId, start);
  EventSystem::PointerMove(EventSystem::MouseId, start + Vec2{0, -100});
  // Measured from the start, not from the move before: the content ends at -250, not at -350.
  EventSystem::PointerMove(EventSystem::MouseId, start + Vec2{0, -250});
  EventSystem::PointerUp(EventSystem::MouseId, start + Vec2{0, -250});
  EXPECT_FLOAT_EQ(ContentY(), -250);
  EXPECT_FALSE(scroll->IsDragging());
}

struct ClampCase {
  std::string name;
  ScrollRect::MovementType movement;
  float drag;        // finger movement (canvas units, up positive)
  // Equal bounds demand an exact position, while a wider pair, as in the elastic case, asks just
  // for a stretch smaller than the finger's way.
  float minY, maxY;  // where the content may end up while held
};

void PrintTo(const ClampCase& c, std::ostream* out) { *out << c.name; }

class ScrollClamping : public ScrollFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ScrollClamping, WhileDragging) {
  const auto& c = GetParam();
  Build(c.movement);
  const Vec2 start{540, 700};
  EventSystem::PointerDown(EventSystem::MouseId, start);
  // The way is covered in two moves, for example 250 and then 500. UnrestrictedFollows must end at
  // the full 500, so the distance used to pass the drag threshold is not lost.
  EventSystem::PointerMove(EventSystem::MouseId, start + Vec2{0, c.drag / 2});
  EventSystem::PointerMove(EventSystem::MouseId, start + Vec2{0, c.drag});
  // Checked before the release, because an elastic view starts to move back once it is let go.
  EXPECT_GE(ContentY(), c.minY);
  EXPECT_LE(ContentY(), c.maxY);
  EventSystem::PointerUp(EventSystem::MouseId, start + Vec2{0, c.drag});
}

// Content y may run from -1200 (top edge at the viewport's top) to 0 (bottom edges together).
INSTANTIATE_TEST_SUITE_P(
    Table, ScrollClamping,
    ::testing::Values(ClampCase{"ClampedAtTheBottom", ScrollRect::MovementType::Clamped, 500, 0, 0},
                      ClampCase{"ClampedAtTheTop", ScrollRect::MovementType::Clamped, -5000, -1200, -1200},
                      ClampCase{"ClampedInside", ScrollRect::MovementType::Clamped, -400, -400, -400},
                      ClampCase{"ElasticStretchesLess", ScrollRect::MovementType::Elastic, 500, 1, 499},
                      ClampCase{"UnrestrictedFollows", ScrollRect::MovementType::Unrestricted, 500, 500, 500}),
    [](const auto& info) { return info.param.name; });

TEST_F(ScrollFixture, ElasticSpringsBackAfterRelease) {
  Build(ScrollRect::MovementType::Elastic);
  EventSystem::PointerDown(EventSystem::MouseId, {540, 700});
  EventSystem::PointerMove(EventSystem::MouseId, {540, 1000});
  EventSystem::PointerUp(EventSystem::MouseId, {540, 1000});
  // The finger moved up by 300 from the bottom end, so the content is past its limit of 0. The
  // release alone does not bring it back; the frames that follow do.
  EXPECT_GT(ContentY(), 0);
  Frames(120);
  // The spring approaches its end gradually, hence the tolerance.
  EXPECT_NEAR(ContentY(), 0, 0.5f);
}

TEST_F(ScrollFixture, NormalizedPositionReadsAndSetsAndNotifies) {
  Build(ScrollRect::MovementType::Clamped);
  std::vector<float> seen;
  scroll->AddValueChangedListener([&](Vec2 value) { seen.push_back(value.y); });
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);  // the content's bottom shows
  scroll->SetVerticalNormalizedPosition(1);
  // The value runs from 0 at the bottom to 1 at the top, so y is -1200 times the value: 1 gives
  // -1200 and 0.5 gives -600.
  EXPECT_FLOAT_EQ(ContentY(), -1200);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(ContentY(), -600);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
  // Listeners are told during a frame, not from inside the setter. The two sets above therefore
  // give one call with the last value, and the earlier frame, in which nothing had moved, gave
  // none.
  Frames(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FLOAT_EQ(seen[0], 0.5f);
  // NaN compares false with any bound, so an ordinary range check can let it through. The setter
  // has to leave the content at -600.
  scroll->SetVerticalNormalizedPosition(std::nanf(""));  // e.g. a centring step over equal sizes
  EXPECT_FLOAT_EQ(ContentY(), -600);
}

TEST_F(ScrollFixture, WheelScrollsTheViewUnderThePointer) {
  Build(ScrollRect::MovementType::Clamped);
  EventSystem::Scroll({540, 960}, {0, 120});  // turned up: the content moves down, showing what is above
  EXPECT_FLOAT_EQ(ContentY(), -120);
  // Wheel amounts move the content one to one and add up: -120 + 60 = -60. The next turn would
  // lead to 540 and is stopped at 0.
  EventSystem::Scroll({540, 960}, {0, -60});
  EXPECT_FLOAT_EQ(ContentY(), -60);
  EventSystem::Scroll({540, 960}, {0, -600});  // clamped at the bottom end
  EXPECT_FLOAT_EQ(ContentY(), 0);
  EventSystem::Scroll({50, 50}, {0, 60});  // not over the view
  EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(ScrollFixture, InertiaCarriesOnAfterAFlick) {
  Build(ScrollRect::MovementType::Clamped);
  scroll->SetInertia(true);
  // Starting in the middle, at -600, leaves room below for the flick and the glide after it.
  scroll->SetVerticalNormalizedPosition(0.5f);
  Frames(1);
  EventSystem::PointerDown(EventSystem::MouseId, {540, 900});
  for (int i = 1; i <= 4; ++i) {
    EventSystem::PointerMove(EventSystem::MouseId, {540, 900.0f - 40 * i});
    // A frame runs after each move because speed needs elapsed time: the finger travels 40 units
    // per frame, 160 in all.
    Frames(1);
  }
  EventSystem::PointerUp(EventSystem::MouseId, {540, 740});
  const float released = ContentY();
  Frames(10);
  // The finger is up, so these further 50 units or more come from the remaining speed alone.
  EXPECT_LT(ContentY(), released - 50);
  Frames(600);
  EXPECT_GE(ContentY(), -1200);
  // Long after the flick the speed must be exactly zero, not merely small, and the glide must not
  // have left the bounds.
  EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
}

TEST_F(EventSystemTest, SingleTouchIgnoresASecondFinger) {
  Log log;
  GameObject* canvas = MakeCanvas();
  MakeImage(canvas, "Left", {270, 960}, {400, 400})->Owner().AddComponent<Recorder>(log);
  MakeImage(canvas, "Right", {810, 960}, {400, 400})->Owner().AddComponent<Recorder>(log);
  // This is a static setting that lasts until changed, so the second half of the test switches it
  // back on.
  EventSystem::SetMultiTouchEnabled(false);
  EventSystem::PointerDown(1, {270, 960});
  EventSystem::PointerDown(2, {810, 960});
  // The second finger is pressed and released while the first is still down. In single-touch mode
  // its release must be ignored too, and must not end the press of the first.
  EventSystem::PointerUp(2, {810, 960});
  EventSystem::PointerUp(1, {270, 960});
  EXPECT_EQ(log, (Log{"Left:Down", "Left:Up", "Left:Click"}));
  log.clear();
  EventSystem::SetMultiTouchEnabled(true);
  EventSystem::PointerDown(1, {270, 960});
  EventSystem::PointerDown(2, {810, 960});
  EventSystem::PointerUp(2, {810, 960});
  EventSystem::PointerUp(1, {270, 960});
  // With both fingers active each keeps its own press, so the right object gets its click before
  // the left one is released.
  EXPECT_EQ(log, (Log{"Left:Down", "Right:Down", "Right:Up", "Right:Click", "Left:Up", "Left:Click"}));
}

TEST_F(EventSystemTest, ButtonListenersAndInteractableState) {
  GameObject* canvas = MakeCanvas();
  Image* image = MakeImage(canvas, "Button", {540, 960}, {300, 150});
  auto* button = image->Owner().AddComponent<Button>();
  Log log;
  // Declared ahead of the first listener, which captures it by reference; the real id is stored
  // further down, before any tap runs the listener.
  int second = 0;
  const int first = button->AddListener([&] {
    log.push_back("first");
    button->RemoveListener(second);  // removed during the walk: not called any more
    // A listener added during the walk has to wait for the next tap, so the first tap logs "first"
    // alone.
    button->AddListener([&] { log.push_back("added"); });
  });
  second = button->AddListener([&] { log.push_back("second"); });
  auto tap = [] {
    EventSystem::PointerDown(EventSystem::MouseId, {540, 960});
    EventSystem::PointerUp(EventSystem::MouseId, {540, 960});
  };
  tap();
  EXPECT_EQ(log, (Log{"first"}));
  // Removing it also stops it from adding another listener on each tap, so the second tap logs
  // "added" once.
  button->RemoveListener(first);
  tap();
  EXPECT_EQ(log, (Log{"first", "added"}));
  button->SetInteractable(false);
  EXPECT_EQ(image->StateTint(), Button::DisabledTint);
  tap();
  // Still the two entries from before: a disabled button ignores the tap.
  EXPECT_EQ(log.size(), 2u);
  button->SetInteractable(true);
  // There is no release here, so the pressed tint can be read while the press is held.
  EventSystem::PointerDown(EventSystem::MouseId, {540, 960});
  EXPECT_EQ(image->StateTint(), Button::PressedTint);
  EXPECT_EQ(image->GetColor(), Color::White());  // the tint does not replace the colour
}

}  // namespace
