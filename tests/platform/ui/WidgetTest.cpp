/*
 * Checks the UI widgets through the state they expose: text layout, fills, fades, pointer and
 * keyboard handling, particles and sprite animations. Tests on the fixture build a canvas, add and
 * configure a component, then advance time with Frames, or with DrawFrame when the widget has to
 * be drawn. Pointer calls go straight to EventSystem and act at once, while typed text and keys
 * wait in PlatformEvents until the next frame. The plain TEST cases call static functions only and
 * need no window. Durations are counted in frames of 1/60 second, so a changed default delta would
 * shift the timing checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/effects/AnimationPlayer.h"
#include "platform/effects/ParticleEmitter.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/WorldCamera.h"

namespace {

// Adds nothing to UiWindowTest except a suite name of its own, which ScratchFile puts into its
// file names.
class WidgetTest : public UiWindowTest {};

// Each case measures the label at full size, turns fitting on, draws, and compares. The half unit
// added to the 300 x 110 box leaves room for rounding of the fitted size.
TEST_F(WidgetTest, ALabelShrinksToFitItsRectangleOnlyWhenTheTextWouldOverflow) {
  GameObject* canvas = MakeCanvas();
  struct Case {
    const char* text;
    bool wrap;
    bool shrinks;
  };
  // Both directions of overflow are covered: the long number is too wide on one line, the long
  // name wraps into too much height, and the single long word is too wide even with wrapping on.
  const Case cases[] = {
      {"12.5K", false, false},                                                   // fits: keeps its size
      {"179,769,313,486,231,570,000,000,000,000,000", false, true},              // one line, too wide
      {"a tree name long enough to need three or four lines here", true, true},  // too many lines
      {"Incomprehensibilities", true, true},  // one word wider than the box cannot wrap
  };
  for (const Case& c : cases) {
    GameObject* object = GameObject::Create("Label", canvas);
    object->Transform().Place({0, 0}, {0, 0}, {100, 100}, {300, 110});
    auto* label = object->AddComponent<Label>();
    label->SetFontSize(50);
    label->SetWrap(c.wrap);
    label->SetText(c.text);
    // Must be read before SetShrinkToFit, as it is the unshrunk width that a label which already
    // fits has to keep.
    const float natural = label->PreferredSize().x;
    label->SetShrinkToFit(true);
    DrawFrame();
    const Vec2 size = label->PreferredSize();
    EXPECT_LE(size.x, 300.5f) << c.text;
    // The height limit is checked only for text on several lines; for a single line the width is
    // what decides.
    if (label->LineCount() > 1) {
      EXPECT_LE(size.y, 110.5f) << c.text;
    }
    EXPECT_EQ(label->DrawnFontSize() < 50, c.shrinks) << c.text;
    if (!c.shrinks) {
      EXPECT_FLOAT_EQ(size.x, natural) << c.text;
    }
    // The count is taken after the first fitted frame, so the second frame shows whether fitting
    // settles or lays the text out again although nothing changed.
    const int layouts = label->LayoutCount();
    DrawFrame();
    EXPECT_EQ(label->LayoutCount(), layouts) << "an unchanged label is not fitted again: " << c.text;
    // Turning the option off has to bring back the full 50, so the shrunken size must not
    // overwrite the font size that was set.
    label->SetShrinkToFit(false);
    EXPECT_FLOAT_EQ(label->DrawnFontSize(), 50) << c.text;
  }
}

// The expected sizes are k/16 of the font size, rounded down, with k from 4 to 16. For 32 and 31,
// 15/16 gives 30; for 30 and 29, 15/16 is 28.125 and gives 28. Below a quarter the result stops
// falling and can exceed the requested size: 32 and 5 give 8, 30 and 3 give 7.
TEST(LabelLadderTest, ASizeIsTakenDownToTheLargestSixteenthOfTheFontSizeAtMostIt) {
  struct Case {
    int pixelSize, size, expected;
  };
  const Case cases[] = {
      {32, 32, 32}, {32, 40, 32}, {32, 31, 30}, {32, 30, 30}, {32, 17, 16}, {32, 8, 8}, {32, 5, 8}, {30, 29, 28},
      {30, 28, 28}, {30, 27, 26}, {30, 15, 15}, {30, 14, 13}, {30, 3, 7},   {5, 4, 4},  {5, 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Label::ShrinkLadderSize(c.pixelSize, c.size), c.expected) << c.pixelSize << " " << c.size;
}

// A label marked as changing often prepares its permitted sizes over several frames, then picks
// only among those while its text grows. The test first waits for the preparation, then lengthens
// the text and checks each drawn size.
TEST_F(WidgetTest, ALabelThatChangesOftenPreparesItsLadderAndShrinksOnlyToItsSteps) {
  GameObject* canvas = MakeCanvas();
  GameObject* object = GameObject::Create("Counter", canvas);
  object->Transform().Place({0, 0}, {0, 0}, {100, 100}, {260, 100});
  auto* label = object->AddComponent<Label>();
  label->SetFontSize(64);
  label->SetWrap(false);
  label->SetShrinkToFit(true);
  label->SetChangesOften(true);
  label->SetText("0");
  EXPECT_GT(label->ShrinkSizesLeft(), 0);
  int frames = 0;
  // The cap of 20 frames turns a ladder that never finishes into a failed check instead of an
  // endless loop.
  while (label->ShrinkSizesLeft() > 0 && frames < 20) {
    DrawFrame();
    ++frames;
  }
  EXPECT_EQ(label->ShrinkSizesLeft(), 0) << "one size a frame";
  // The ladder starts at a quarter of the font size, so the steps below it need no frame; the
  // added one counts the quarter step itself.
  EXPECT_LE(frames, Label::LadderSteps - Label::LadderSteps / 4 + 1);

  const float scale = Renderer::Current()->CanvasScale();
  // The ladder works in window pixels, not canvas units: at a scale of 0.5, a font size of 64
  // becomes 32 pixels and the steps are 32, 30, 28 and so on down to 8.
  const int pixelSize = static_cast<int>(std::lround(64 * scale));
  std::string text = "5";
  // The counter rises before the character is chosen, so the text runs "5", "54", "54.", "54.4"
  // and reaches 24 characters in the last pass.
  for (int digits = 1; digits <= 24; ++digits, text += digits % 3 ? "4" : ".") {
    label->SetText(text);
    DrawFrame();
    const int drawn = static_cast<int>(std::lround(label->DrawnFontSize() * scale));
    // A size that is already a step maps to itself, so equality here proves that the drawn size is
    // on the ladder.
    EXPECT_EQ(Label::ShrinkLadderSize(pixelSize, drawn), drawn) << text;
    EXPECT_LE(label->PreferredSize().x, 260.5f) << text;
  }
}

// LayoutCount serves as the probe: drawing again, reading the size, recolouring and setting equal
// text must leave it at 1, while a change of wrapping raises it to 2.
TEST_F(WidgetTest, UnchangedLabelKeepsItsLayoutAndWrapsByWidth) {
  GameObject* canvas = MakeCanvas();
  GameObject* object = GameObject::Create("Label", canvas);
  object->Transform().Place({0, 0}, {0, 0}, {100, 100}, {300, 400});
  auto* label = object->AddComponent<Label>();
  label->SetFontSize(40);
  label->SetText("one two three four five six seven");
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(label->LayoutCount(), 1);
  EXPECT_GT(label->LineCount(), 2);
  const Vec2 size = label->PreferredSize();
  // With more than two lines at size 40 the text must be taller than 80, and wrapping keeps it
  // within the 300 wide box.
  EXPECT_LE(size.x, 300);
  EXPECT_GT(size.y, 40 * 2);
  EXPECT_EQ(label->LayoutCount(), 1);
  label->SetColor(Color::FromHex("#FF0000"));
  label->SetText("one two three four five six seven");  // the same text: nothing to lay out
  DrawFrame();
  EXPECT_EQ(label->LayoutCount(), 1);
  label->SetWrap(false);
  DrawFrame();
  EXPECT_EQ(label->LayoutCount(), 2);
  EXPECT_EQ(label->LineCount(), 1);
  // Wrapping is still off here, so the three lines come from the line breaks alone, and the empty
  // one counts as a line.
  label->SetText("a\n\nb");  // an empty line in the middle
  DrawFrame();
  EXPECT_EQ(label->LineCount(), 3);
  EXPECT_EQ(label->PlainText(), "a\n\nb");
}

// The fan lies in a unit square with y up. Origins 0, 1 and 2 start at the middle of the bottom,
// right and top edges, and the sweep goes round the centre.
TEST(RadialFill, FanCoversTheSweptCorners) {
  struct Case {
    float amount;
    int origin;
    bool clockwise;
    size_t points;  // centre, start, corners crossed, end
    Vec2 end;
  };
  // A quarter clockwise from the bottom passes corner (0, 0) and ends at the middle of the left
  // edge: centre, start, corner, end make 4 points. A full turn passes four corners and makes 7. A
  // tenth is 36 degrees, short of the corner at 45, so it has 3 points and ends at height 0.5 +
  // 0.5 * tan(36°), about 0.86.
  for (const auto& c : {Case{0.25f, 0, true, 4, {0, 0.5f}}, Case{0.5f, 0, true, 5, {0.5f, 1}},
                        Case{1.0f, 0, true, 7, {0.5f, 0}}, Case{0.25f, 2, false, 4, {0, 0.5f}},
                        Case{0.1f, 1, false, 3, {1, 0.5f + 0.5f * std::tan(0.2f * 3.14159265f)}}}) {
    const auto fan = Image::RadialFan(c.amount, c.origin, c.clockwise);
    ASSERT_EQ(fan.size(), c.points) << c.amount << " from " << c.origin;
    EXPECT_NEAR(fan.back().x, c.end.x, 1e-4f);
    EXPECT_NEAR(fan.back().y, c.end.y, 1e-4f);
  }
  // An amount of zero yields no points at all, not a fan collapsed to a line.
  EXPECT_TRUE(Image::RadialFan(0, 0, true).empty());
}

// World units are 192 canvas units long and the canvas centre (540, 960) sits at the camera
// position. Canvas height 0 is therefore 960 / 192 = 5 units below it. Each pair is checked in
// both directions.
TEST(WorldCameraTest, ConvertsBetweenCanvasWorldAndScreen) {
  struct Case {
    Vec2 canvas, world;
  };
  WorldCamera::SetPosition({0, 0});
  for (const auto& c : {Case{{540, 960}, {0, 0}}, Case{{540 + 192, 960}, {1, 0}}, Case{{540, 0}, {0, -5}},
                        Case{{0, 1920}, {-540.0f / 192, 5}}}) {
    const Vec2 world = WorldCamera::CanvasToWorld(c.canvas);
    EXPECT_NEAR(world.x, c.world.x, 1e-4f);
    EXPECT_NEAR(world.y, c.world.y, 1e-4f);
    const Vec2 back = WorldCamera::WorldToCanvas(c.world);
    EXPECT_NEAR(back.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(back.y, c.canvas.y, 1e-3f);
  }
  WorldCamera::SetPosition({2, 3});
  EXPECT_NEAR(WorldCamera::CanvasToWorld({540, 960}).x, 2, 1e-5f);
  // The position is static, so it is put back to the origin before the screen check and for later
  // tests in the same process.
  WorldCamera::SetPosition({0, 0});
  // Without a renderer the screen is the reference canvas, y down.
  const Vec2 screen = WorldCamera::CanvasToScreen({100, 1900});
  // The flip is taken from the reference height of 1920: canvas y 1900 becomes 1920 - 1900 = 20,
  // and x stays as it is.
  EXPECT_NEAR(screen.x, 100, 1e-3f);
  EXPECT_NEAR(screen.y, 20, 1e-3f);
}

TEST_F(WidgetTest, ScreenConversionsFollowTheWindowFit) {
  DrawFrame();  // 540 x 960 pixels: half a canvas unit per pixel
  const Vec2 canvas = WorldCamera::ScreenToCanvas({270, 480});
  EXPECT_NEAR(canvas.x, 540, 1e-3f);
  EXPECT_NEAR(canvas.y, 960, 1e-3f);
  // 96 pixels right of the window centre are 192 canvas units, which is one world unit.
  const Vec2 world = WorldCamera::ScreenToWorld({270 + 96, 480});
  EXPECT_NEAR(world.x, 1, 1e-3f);
}

// The group's alpha stays separate from the colours below it; a child picks it up through
// InheritedAlpha, which walks up from its own object.
TEST_F(WidgetTest, FadingACanvasGroupFadesEveryGraphicUnderIt) {
  GameObject* canvas = MakeCanvas();
  Image* panel = MakeImage(canvas, "Popup", {540, 960}, {600, 600});
  auto* group = panel->Owner().AddComponent<CanvasGroup>();
  Image* child = MakeImage(&panel->Owner(), "Icon", {300, 300}, {100, 100});
  group->SetAlpha(0);
  Tweens::Fade(group, 1, 0.5f)->SetEase(Ease::Linear);
  // 15 frames are 0.25 s, half of the fade. One frame moves the alpha by about 0.033, more than
  // the tolerance of 0.02, so a tween that starts a frame late would fail here.
  Frames(15);
  EXPECT_NEAR(group->Alpha(), 0.5f, 0.02f);
  EXPECT_NEAR(CanvasGroup::InheritedAlpha(&child->Owner()), 0.5f, 0.02f);
  // Brings the total to 35 frames, about 0.58 s, which is past the end; the tween has to land on
  // exactly 1.
  Frames(20);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  // Two tweens on the same image run side by side, as one drives the colour's alpha and the other
  // the fill amount. Both need 6 of the 10 frames.
  Tweens::Fade(child, 0.25f, 0.1f);
  Tweens::FillTo(child, 0.5f, 0.1f);
  Frames(10);
  EXPECT_FLOAT_EQ(child->GetColor().a, 0.25f);
  EXPECT_FLOAT_EQ(child->FillAmount(), 0.5f);
}

// The value is the pointer's place along the track: (340 - 140) / 800 = 0.25 and (740 - 140) / 800
// = 0.75. The press itself sets a value, without waiting for a move.
TEST_F(WidgetTest, SliderFollowsThePointerAndReportsTheRelease) {
  GameObject* canvas = MakeCanvas();
  Image* track = MakeImage(canvas, "Slider", {540, 960}, {800, 60});  // 140 .. 940
  auto* slider = track->Owner().AddComponent<Slider>();
  GameObject* fill = GameObject::Create("Fill", &track->Owner());
  slider->SetFill(fill);
  std::vector<float> changes, releases;
  slider->AddValueChangedListener([&](float v) { changes.push_back(v); });
  slider->AddPointerUpListener([&](float v) { releases.push_back(v); });
  EventSystem::PointerDown(1, {340, 960});
  EventSystem::PointerMove(1, {740, 960});
  EventSystem::PointerMove(1, {2000, 960});  // past the end: clamped
  EventSystem::PointerUp(1, {2000, 960});
  // There are four pointer calls but three changes, as a release at the same point reports only to
  // the pointer-up listener.
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  EXPECT_EQ(releases, (std::vector<float>{1.0f}));
  // The fill follows by its right anchor, so a value of 1 stretches it over the full track.
  EXPECT_FLOAT_EQ(fill->Transform().AnchorMax().x, 1);
  slider->SetValue(-3);
  EXPECT_FLOAT_EQ(slider->Value(), 0);
}

// Covers both ways to end an edit, the return key and a tap on something else, and the filter that
// applies to typed text as well as to SetText.
TEST_F(WidgetTest, NumberFieldTakesDigitsOnlyAndEndsItsEdit) {
  GameObject* canvas = MakeCanvas();
  Image* back = MakeImage(canvas, "Field", {540, 960}, {400, 100});
  auto* field = back->Owner().AddComponent<InputField>();
  GameObject* textObject = GameObject::Create("Text", &back->Owner());
  textObject->Transform().Stretch();
  field->SetLabel(textObject->AddComponent<Label>());
  std::vector<std::string> ended;
  field->AddEndEditListener([&](const std::string& text) { ended.push_back(text); });

  EventSystem::PointerDown(1, {540, 960});
  EventSystem::PointerUp(1, {540, 960});
  // Asserted, not just expected, as the typed events below mean nothing without an open edit.
  ASSERT_TRUE(field->IsEditing());
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  // The filter drops the letter, the punctuation and the minus in the middle, leaving "1234"; the
  // backspace, handled after the text in the same frame, makes it "123".
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "12a-3;'4");
  PlatformEvents::Inject(typed);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  PlatformEvents::Inject(key);
  Frames(1);
  EXPECT_EQ(field->Text(), "123");
  EXPECT_EQ(field->IntValue(), 123);
  key.key.keysym.sym = SDLK_RETURN;
  PlatformEvents::Inject(key);
  Frames(1);
  EXPECT_FALSE(field->IsEditing());
  EXPECT_EQ(ended, (std::vector<std::string>{"123"}));

  // A tap elsewhere ends an edit too.
  MakeImage(canvas, "Elsewhere", {540, 300}, {200, 200})->Owner().AddComponent<Button>();
  EventSystem::PointerDown(1, {540, 960});
  EventSystem::PointerUp(1, {540, 960});
  EventSystem::PointerDown(1, {540, 300});
  EventSystem::PointerUp(1, {540, 300});
  EXPECT_FALSE(field->IsEditing());
  EXPECT_EQ(ended.size(), 2u);
  // A minus is kept in first place only, and the x is dropped, so "-0x12" gives "-012".
  field->SetText("-0x12");
  EXPECT_EQ(field->Text(), "-012");
  field->SetText("");
  // Text without a number returns the caller's fallback.
  EXPECT_EQ(field->IntValue(7), 7);
}

// Play and Stop on the parent reach the child emitter as well, and the burst appears inside the
// Play call, before any frame.
TEST_F(WidgetTest, ParticleEmitterStartsAndStopsWithItsChildren) {
  GameObject* canvas = MakeCanvas();
  GameObject* effect = GameObject::Create("Effect", canvas);
  auto* parent = effect->AddComponent<ParticleEmitter>();
  auto* child = GameObject::Create("Sparks", effect)->AddComponent<ParticleEmitter>();
  for (auto* e : {parent, child}) {
    e->Config().burst = 5;
    e->Config().rate = 60;
    e->Config().lifetime = 0.5f;
  }
  int finished = 0;
  parent->AddFinishedListener([&] { ++finished; });
  parent->Play();
  EXPECT_EQ(parent->ParticleCount(), 5u);
  EXPECT_EQ(child->ParticleCount(), 5u);
  // 10 frames at 60 a second add new particles, and at about 0.17 s none of the burst has reached
  // its lifetime of 0.5 s.
  Frames(10);
  EXPECT_GT(parent->ParticleCount(), 5u);
  parent->Stop();
  EXPECT_FALSE(child->IsEmitting());
  // Stop ends only the emission and live particles run out: 40 frames are about 0.67 s, longer
  // than the lifetime. The end is then reported once for the whole effect.
  Frames(40);
  EXPECT_EQ(parent->ParticleCount(), 0u);
  EXPECT_EQ(child->ParticleCount(), 0u);
  EXPECT_EQ(finished, 1);
}

// Covers both kinds of animation, sprite frames and a scripted tween sequence; the player reports
// both ends by name through the same listener.
TEST_F(WidgetTest, NamedAnimationsNotifyTheirEnd) {
  GameObject* canvas = MakeCanvas();
  Image* image = MakeImage(canvas, "Tree", {540, 960}, {200, 200});
  auto* player = image->Owner().AddComponent<AnimationPlayer>();
  player->AddFrames("tap mix", {"gallery/leaf", "gallery/panel", "icons/coin"}, 10);
  player->AddScripted("buffed", [](GameObject& owner) {
    auto sequence = Tweens::NewSequence(&owner);
    sequence->Append(Tweens::ScaleTo(&owner, 1.2f, 0.1f)).Append(Tweens::ScaleTo(&owner, 1.0f, 0.1f));
    return sequence;
  });
  std::vector<std::string> ends;
  player->AddCompleteListener([&](const std::string& name) { ends.push_back(name); });
  int done = 0;
  EXPECT_TRUE(player->Play("tap mix", false, [&] { ++done; }));
  Frames(1);
  EXPECT_EQ(image->Sprite(), "gallery/leaf");
  Frames(12);  // 10 frames a second: the third shows from 0.2 s
  EXPECT_EQ(image->Sprite(), "icons/coin");
  // Now 23 frames in, about 0.38 s, past the 0.3 s that three pictures last, so the listener and
  // the callback given to Play have both run.
  Frames(10);
  EXPECT_EQ(ends, (std::vector<std::string>{"tap mix"}));
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(player->Play("buffed"));
  Frames(20);
  EXPECT_EQ(ends, (std::vector<std::string>{"tap mix", "buffed"}));
  EXPECT_FLOAT_EQ(image->Owner().Transform().LocalScale().x, 1);
  EXPECT_FALSE(player->Play("missing"));
  // Replacing a running animation does not report the replaced one.
  player->Play("buffed");
  player->Play("tap mix");
  Frames(40);
  EXPECT_EQ(ends.back(), "tap mix");
  // The third entry is the last "tap mix"; a report from the replaced "buffed" would have made it
  // four.
  EXPECT_EQ(ends.size(), 3u);
}

}  // namespace
