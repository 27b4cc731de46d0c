/*
 * Checks the text form of recordings in both directions. InputEventText turns an SDL event into a
 * line of words and back, and RecordingHeader does the same for the settings at the top of a
 * recording. Both round trips go through Script, as a real replay would, so quoting and word
 * splitting are tested along with them. Two tables list input that must be refused with a reason
 * or a line number.
 */
#include "platform/automation/InputEventText.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/automation/RecordingHeader.h"
#include "platform/automation/Script.h"

namespace {

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so only the member that belongs to the type may be filled; motion and
  // button lay out their fields differently.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = 0;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.clicks = 2;
    // The id SDL gives to mouse events it makes from touches. It is not zero, so losing it on the
    // way would show in the comparison.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  return e;
}

// The words of an event, read back through the script reader as a recording would be.
SDL_Event RoundTrip(const SDL_Event& event) {
  const auto words = InputEventText::Write(event);
  EXPECT_TRUE(words.has_value());
  std::vector<std::string> split;
  std::string reason;
  EXPECT_TRUE(Script::SplitWords(*words, split, reason)) << reason;
  SDL_Event back{};
  EXPECT_TRUE(InputEventText::Read(split, back, reason)) << *words << ": " << reason;
  return back;
}

TEST(InputEventTextTest, EveryInputEventReadsBackAsItWas) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // A float such as -3.3333333 needs up to nine significant digits to read back as the same bits,
  // so a shorter number format would fail here.
  wheel.wheel.preciseY = -3.3333333f, wheel.wheel.y = -3, wheel.wheel.mouseX = 12, wheel.wheel.mouseY = 700;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  SDL_Event finger{};
  finger.type = SDL_FINGERMOTION;
  // The finger id needs more than 32 bits, and 1e-7 would become 0 if written with a few fixed
  // decimals.
  finger.tfinger.touchId = 3, finger.tfinger.fingerId = 0x123456789, finger.tfinger.x = 0.1f, finger.tfinger.y = 0.7f,
  finger.tfinger.dx = 1e-7f, finger.tfinger.pressure = 1;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE, key.key.keysym.sym = SDLK_ESCAPE, key.key.keysym.mod = KMOD_LSHIFT;
  key.key.state = SDL_PRESSED, key.key.repeat = 1;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // Spaces, quotes, a backslash and a '#' have to come back from the script reader as one
  // unchanged word.
  std::strcpy(text.text.text, "say \"hi\" \\ #1");

  for (const SDL_Event& event : {Mouse(SDL_MOUSEMOTION, 270, 480), Mouse(SDL_MOUSEBUTTONDOWN, 0, 959),
                                 Mouse(SDL_MOUSEBUTTONUP, -4, 10), wheel, finger, key, text}) {
    const SDL_Event back = RoundTrip(event);
    // The whole event but its window and time, which the replay's own run gives.
    SDL_Event expected = event;
    // Comparing whole events also catches a field that Write leaves out, provided the event above
    // sets it to something other than zero. Window and timestamp are left at zero in them, so they
    // match.
    EXPECT_EQ(std::memcmp(&back, &expected, sizeof(SDL_Event)), 0) << *InputEventText::Write(event);
  }
}

TEST(InputEventTextTest, OtherEventsAreNotInput) {
  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  EXPECT_FALSE(InputEventText::Write(window).has_value());
}

TEST(InputEventTextTest, BadWordsAreRefusedWithAReason) {
  // Covers no words at all, an unknown name, too few and too many words, and values out of range:
  // 100000 is beyond SDL's scancodes, "nan" is no usable position, and 64 letters do not fit SDL's
  // 32-byte text buffer.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"mouse-jump", "1", "2", "0"},
      {"mouse-motion", "1", "2"},
      {"mouse-motion", "1", "x", "0"},
      {"mouse-down", "1", "2", "1", "1", "0", "9"},
      {"key-down", "100000", "27", "0", "0"},
      {"finger-down", "1", "1", "0.5", "nan", "0", "0", "1"},
      {"text", std::string(64, 'a')},
  };
  for (const auto& words : bad) {
    SDL_Event event{};
    std::string reason;
    EXPECT_FALSE(InputEventText::Read(words, event, reason)) << ::testing::PrintToString(words);
    EXPECT_FALSE(reason.empty());
  }
}

TEST(RecordingHeaderTest, ReadsTheHeaderAndWritesItBack) {
  RecordingHeader header;
  header.seed = 18446744073709551615ull;
  // The tick count is odd and far above 2^53, so passing it through a double would change it.
  header.startClock = DateTime{638700000000000001};
  header.localOffsetSeconds = -16200;
  header.windowWidth = 540;
  header.windowHeight = 960;
  ScriptError error;
  const auto script = Script::Parse(header.Lines() + "dev finish-tutorial\nwait 1\n", "r.script", error);
  ASSERT_TRUE(script) << error.ToString();
  RecordingHeader read;
  ASSERT_TRUE(RecordingHeader::Read(*script, read, error)) << error.ToString();
  EXPECT_EQ(read.Lines(), header.Lines());
  EXPECT_EQ(read.startClock->ticks, 638700000000000001);
}

TEST(RecordingHeaderTest, RefusesBadOrLateHeaderLines) {
  const std::vector<std::pair<std::string, int>> bad = {
      {"seed -1\n", 1},      {"seed 1 2\n", 1},   {"start-clock 0 0\n", 1},        {"start-clock 5 1e9\n", 1},
      {"window 0 960\n", 1}, {"window 540\n", 1}, {"seed 1\nwait 1\nseed 2\n", 3},
  };
  for (const auto& [text, line] : bad) {
    ScriptError error;
    const auto script = Script::Parse(text, "h.script", error);
    // The script reader accepts these texts, as their words are well formed; it is the header
    // reader that must refuse them.
    ASSERT_TRUE(script) << text;
    RecordingHeader header;
    EXPECT_FALSE(RecordingHeader::Read(*script, header, error)) << text;
    EXPECT_EQ(error.line, line) << text;
  }
}

}  // namespace
