/*
 * Injects SDL finger and mouse events and checks that they click the buttons under them. The
 * fixture places two buttons on a canvas and counts their clicks; each test injects events, draws
 * a frame and only then reads the counters. Fingers, the mouse and the canvas each use their own
 * units, so the tests also check the conversions.
 */
#include <gtest/gtest.h>

#include "platform/input/EventSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTestSupport.h"

namespace {

class PlatformInputTest : public UiWindowTest {
 protected:
  void SetUp() override {
    UiWindowTest::SetUp();
    GameObject* canvas = MakeCanvas();
    // Lower left and upper right quarters of the canvas.
    left = MakeImage(canvas, "Left", {270, 480}, {540, 960})->Owner().AddComponent<Button>();
    right = MakeImage(canvas, "Right", {810, 1440}, {540, 960})->Owner().AddComponent<Button>();
    left->AddListener([this] { ++leftClicks; });
    right->AddListener([this] { ++rightClicks; });
    // Draws once before any event, so that the canvas is already fitted to the window when
    // positions are converted.
    DrawFrame();
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }
  // Fills the button part of the SDL event union, so it suits presses and releases but not motion.
  // The which value tells an ordinary mouse from one that SDL derives from touches.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
  }
  Button* left = nullptr;
  Button* right = nullptr;
  int leftClicks = 0, rightClicks = 0;
};

TEST_F(PlatformInputTest, FingersAndTheMouseReachTheControlsUnderThem) {
  // Fingers use 0..1 of the window, y down: (0.25, 0.75) is in the lower left quarter.
  PlatformEvents::Inject(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  PlatformEvents::Inject(Finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
  DrawFrame();
  // On the 1080 x 1920 canvas the finger is at x 0.25 * 1080 = 270 and y (1 - 0.75) * 1920 = 480,
  // the centre of the left button.
  EXPECT_EQ(leftClicks, 1);
  // The mouse uses window points: the 540 x 960 window shows the canvas at half size.
  PlatformEvents::Inject(Mouse(SDL_MOUSEBUTTONDOWN, 400, 200));
  PlatformEvents::Inject(Mouse(SDL_MOUSEBUTTONUP, 400, 200));
  DrawFrame();
  EXPECT_EQ(rightClicks, 1);
  // Points are doubled and y is turned over: 400 * 2 = 800 and (960 - 200) * 2 = 1520.
  EXPECT_NEAR(EventSystem::LastPointerPosition().x, 800, 1);
  EXPECT_NEAR(EventSystem::LastPointerPosition().y, 1520, 1);
}

TEST_F(PlatformInputTest, MouseEventsMadeFromTouchesAreNotCountedTwice) {
  PlatformEvents::Inject(Finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f));
  // The same spot as the finger in window points: 0.25 * 540 = 135 and 0.75 * 960 = 720.
  // SDL_TOUCH_MOUSEID marks the mouse events SDL makes from touches; if they were taken as well,
  // the left button could click twice.
  PlatformEvents::Inject(Mouse(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID));
  PlatformEvents::Inject(Mouse(SDL_MOUSEBUTTONUP, 135, 720, SDL_TOUCH_MOUSEID));
  PlatformEvents::Inject(Finger(SDL_FINGERUP, 1, 0.25f, 0.75f));
  DrawFrame();
  EXPECT_EQ(leftClicks, 1);
}

TEST_F(PlatformInputTest, TwoFingersPressTwoControlsUnlessSingleTouch) {
  for (bool multiTouch : {true, false}) {
    EventSystem::SetMultiTouchEnabled(multiTouch);
    PlatformEvents::Inject(Finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f));
    PlatformEvents::Inject(Finger(SDL_FINGERDOWN, 2, 0.75f, 0.25f));
    PlatformEvents::Inject(Finger(SDL_FINGERUP, 2, 0.75f, 0.25f));
    PlatformEvents::Inject(Finger(SDL_FINGERUP, 1, 0.25f, 0.75f));
    DrawFrame();
  }
  // The left finger comes first and clicks in both rounds; the right one counts only in the
  // multi-touch round.
  EXPECT_EQ(leftClicks, 2);
  EXPECT_EQ(rightClicks, 1);
}

}  // namespace
