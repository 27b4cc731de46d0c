/*
 * Calls the pointer script commands by name and checks the text they return and their effect on
 * real controls. A command turns its arguments into input events and lets the host run frames,
 * which here means drawing through the fixture, so presses take the same way as input from a
 * device. The fixture sets the host first, then makes a canvas, which wires the commands, and
 * draws once before any command runs.
 */
#include "platform/input/PointerScriptCommands.h"

#include <gtest/gtest.h>

#include "platform/automation/ScriptHost.h"
#include "platform/input/IBeginDragHandler.h"
#include "platform/input/IDragHandler.h"
#include "platform/input/IEndDragHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTestSupport.h"

namespace {

// Runs frames as the app does: injected events, then a drawn engine step.
class FrameHost : public ScriptHost {
 public:
  // The step is passed in as a function because drawing belongs to the test fixture, not to the
  // host.
  explicit FrameHost(std::function<void()> frame) : frame(std::move(frame)) {}
  void RunFrames(int count) override {
    for (int i = 0; i < count; ++i) {
      frame();
      ++frames;
    }
  }
  // The hold test measures engine time, so this has to agree with the step that a drawn frame
  // takes: 1.5 seconds are 90 frames of 1 / 60.
  double FrameSeconds() const override { return 1.0 / 60; }
  void AdvanceClock(double) override {}
  void SetBackground(bool) override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  bool QuitRequested() const override { return false; }
  int frames = 0;

 private:
  std::function<void()> frame;
};

std::string Command(const std::string& name, const std::vector<std::string>& args) {
  // The whole name is the key, so "key back" is one command whose name contains a blank. An
  // unknown name gives a readable text instead of a call to an empty function.
  auto handler = ScriptCommands::Find(name);
  if (!handler) return "no command " + name;
  return handler(args);
}

class PointerScriptCommandsTest : public UiWindowTest {
 protected:
  void SetUp() override {
    UiWindowTest::SetUp();
    host = std::make_unique<FrameHost>([this] { DrawFrame(); });
    ScriptCommands::SetHost(host.get());
    canvas = MakeCanvas();
    DrawFrame();  // the canvas wires the commands; the renderer fits the window
  }
  void TearDown() override {
    // The commands hold a plain pointer to the host, so it is taken away before the window goes
    // and before the fixture destroys the host.
    ScriptCommands::SetHost(nullptr);
    UiWindowTest::TearDown();
  }
  Button* MakeButton(GameObject* parent, const std::string& name, Vec2 centre, int& clicks) {
    auto* button = MakeImage(parent, name, centre, {300, 150})->Owner().AddComponent<Button>();
    // Captures the counter by reference, so it must live as long as the button can be clicked.
    button->AddListener([&clicks] { ++clicks; });
    return button;
  }
  std::unique_ptr<FrameHost> host;
  GameObject* canvas = nullptr;
};

TEST_F(PointerScriptCommandsTest, TapPressesAControlThroughInjectedEvents) {
  int clicks = 0;
  GameObject* panel = GameObject::Create("Panel", canvas);
  panel->Transform().Stretch();
  MakeButton(panel, "okButton", {540, 600}, clicks);
  EXPECT_EQ(Command("tap", {"okButton"}), "");
  EXPECT_EQ(clicks, 1);
  // A control can be named alone or with its parent in front.
  EXPECT_EQ(Command("tap", {"Panel/okButton"}), "");
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Command("tap-at", {"540", "600"}), "");
  EXPECT_EQ(clicks, 3);
  // Nothing lies at this corner, yet the command answers just as it does for a hit: tap-at sends
  // the press without asking for a control.
  EXPECT_EQ(Command("tap-at", {"10", "10"}), "");
  EXPECT_EQ(clicks, 3);
}

TEST_F(PointerScriptCommandsTest, HiddenCoveredOrMissingControlsCannotBeTapped) {
  int clicks = 0;
  Button* hidden = MakeButton(canvas, "hiddenButton", {540, 300}, clicks);
  hidden->Owner().SetActive(false);
  MakeButton(canvas, "coveredButton", {540, 900}, clicks);
  // The panel covers y 760 to 1160 across the full width and sits on a canvas in the popup layer,
  // so it lies over the whole covered button, which spans 825 to 975.
  MakeImage(MakeCanvas("Popup", SortingLayer::Popup), "Panel", {540, 960}, {1080, 400});
  // 300 wide around x -500, this one ends at -350, left of the canvas.
  MakeButton(canvas, "offButton", {-500, 900}, clicks);
  DrawFrame();

  struct Case {
    std::string name;
    // Compared as the whole text, not just as its beginning. Covered and off-screen controls add a
    // reason with the full path, while a hidden control reads like one that does not exist.
    std::string errorStart;
  };
  for (const auto& c :
       {Case{"hiddenButton", "no active visible control hiddenButton"},
        Case{"coveredButton",
             "no active visible control coveredButton (Canvas/coveredButton is covered by Popup/Panel)"},
        Case{"offButton", "no active visible control offButton (Canvas/offButton is off screen)"},
        Case{"nothing", "no active visible control nothing"}})
    EXPECT_EQ(Command("tap", {c.name}), c.errorStart);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Command("tap", {}), "usage: tap NAME");
  EXPECT_EQ(Command("tap-at", {"x", "1"}), "usage: tap-at X Y");
}

TEST_F(PointerScriptCommandsTest, HoldKeepsThePressForItsTime) {
  struct Timer : public Component, public IPointerDownHandler, public IPointerUpHandler {
    void OnPointerDown(PointerEventData&) override { down = Time::TotalTime(); }
    void OnPointerUp(PointerEventData&) override { held = Time::TotalTime() - down; }
    // held starts below zero, so a release that never arrives cannot pass for a hold.
    double down = 0, held = -1;
  };
  auto* timer = MakeImage(canvas, "tree", {540, 960}, {200, 200})->Owner().AddComponent<Timer>();
  EXPECT_EQ(Command("hold", {"tree", "1.5"}), "");
  EXPECT_NEAR(timer->held, 1.5, 1e-3);
}

TEST_F(PointerScriptCommandsTest, DragAndScrollMoveAScrollView) {
  Image* view = MakeImage(canvas, "boardView", {540, 960}, {600, 800});
  auto* scroll = view->Owner().AddComponent<ScrollRect>();
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  scroll->SetInertia(false);
  GameObject* content = GameObject::Create("Content", &view->Owner());
  content->Transform().Place({0.5f, 0}, {0.5f, 0}, {0, 0}, {600, 2000});
  scroll->SetContent(content);
  DrawFrame();
  EXPECT_EQ(Command("drag", {"boardView", "540", "660", "0.5"}), "");
  // The drag starts at the centre of the view, y 960, and ends at 660, which moves the content by
  // -300. With no inertia the frames that the command runs add no further motion.
  EXPECT_NEAR(content->Transform().AnchoredPosition().y, -300, 3);
  EXPECT_EQ(Command("scroll", {"boardView", "120"}), "");
  // The wheel turn adds to the drag: -300 - 120 = -420, still well inside the limit of -1200.
  EXPECT_NEAR(content->Transform().AnchoredPosition().y, -420, 3);
  EXPECT_EQ(Command("drag", {"boardView", "1", "2", "x"}), "drag: bad duration 'x'");
}

TEST_F(PointerScriptCommandsTest, DragToANamedControl) {
  struct Dragged : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    void OnBeginDrag(PointerEventData&) override {}
    // The object follows the pointer, so it lies under it for the whole drag.
    void OnDrag(PointerEventData& data) override { Owner().Transform().SetPosition(data.position); }
    void OnEndDrag(PointerEventData& data) override { endedAt = data.position; }
    Vec2 endedAt;
  };
  auto* dragged = MakeImage(canvas, "treeA", {300, 500}, {150, 150})->Owner().AddComponent<Dragged>();
  MakeImage(canvas, "slotB", {800, 1400}, {150, 150});
  // With three arguments the second names the target control and the pointer goes to its centre;
  // the four-argument form gives X and Y instead.
  EXPECT_EQ(Command("drag", {"treeA", "slotB", "0.25"}), "");
  EXPECT_NEAR(dragged->endedAt.x, 800, 3);
  EXPECT_NEAR(dragged->endedAt.y, 1400, 3);
}

TEST_F(PointerScriptCommandsTest, KeyBackReachesTheListeners) {
  int presses = 0;
  const int id = BackKey::AddListener([&] { ++presses; });
  EXPECT_EQ(Command("key back", {}), "");
  EXPECT_EQ(presses, 1);
  // The listener refers to a local counter, so it must be removed before the test ends. The
  // command still runs afterwards, and the count stays at 1.
  BackKey::RemoveListener(id);
  EXPECT_EQ(Command("key back", {}), "");
  EXPECT_EQ(presses, 1);
}

}  // namespace
