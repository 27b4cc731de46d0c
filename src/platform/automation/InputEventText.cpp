/*
 * Converts SDL input events to script words and back. The Kinds table ties each event's script
 * name to its SDL type and its number of values; Write looks it up by type and Read by name. The
 * two switches must list the same fields in the same order, or a recorded line would fill the
 * wrong fields when read back. Both report failure through their return value, and Read also gives
 * a reason.
 */
#include "platform/automation/InputEventText.h"

#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "platform/automation/WholeNumber.h"

namespace {

// Floats written so they read back to the same bits.
std::string F(float value) { return fmt::format("{:.9g}", value); }

// The whole word must be consumed, so "1.5x" fails, and isfinite turns away "nan", "inf" and
// numbers too large for a float. The output is written even when the result is false.
bool ReadFloat(const std::string& text, float& value) {
  char* end = nullptr;
  value = std::strtof(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
}

struct Kind {
  const char* name;
  Uint32 type;
  // Words expected after the kind name, which Read checks before it indexes any of them.
  size_t arguments;
};

// The last number must equal the highest index Read uses for that kind: mouse-wheel has 8 and
// reads a[1] to a[8]. A new kind needs a row here and a case in both switches.
constexpr Kind Kinds[] = {
    {"mouse-motion", SDL_MOUSEMOTION, 3},
    {"mouse-down", SDL_MOUSEBUTTONDOWN, 5},
    {"mouse-up", SDL_MOUSEBUTTONUP, 5},
    {"mouse-wheel", SDL_MOUSEWHEEL, 8},
    {"finger-down", SDL_FINGERDOWN, 7},
    {"finger-motion", SDL_FINGERMOTION, 7},
    {"finger-up", SDL_FINGERUP, 7},
    {"key-down", SDL_KEYDOWN, 4},
    {"key-up", SDL_KEYUP, 4},
    {"text", SDL_TEXTINPUT, 1},
};

// Returns a pointer into the static table, so it stays valid and nobody frees it; null means the
// type is not recorded.
const Kind* KindOf(Uint32 type) {
  for (const Kind& kind : Kinds)
    if (kind.type == type) return &kind;
  return nullptr;
}

const Kind* KindNamed(const std::string& name) {
  for (const Kind& kind : Kinds)
    if (name == kind.name) return &kind;
  return nullptr;
}

}  // namespace

// Puts a backslash before each quote and backslash, so a"b becomes "a\"b" with the outer quotes
// included.
std::string InputEventText::Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Fields left out here, such as the timestamp and a motion's relative movement, are zero in the
// event Read builds.
std::optional<std::string> InputEventText::Write(const SDL_Event& event) {
  const Kind* kind = KindOf(event.type);
  if (!kind) return std::nullopt;
  const std::string name = kind->name;
  switch (event.type) {
    case SDL_MOUSEMOTION: return fmt::format("{} {} {} {}", name, event.motion.x, event.motion.y, event.motion.which);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return fmt::format("{} {} {} {} {} {}", name, event.button.x, event.button.y, event.button.button,
                         event.button.clicks, event.button.which);
    case SDL_MOUSEWHEEL:
      return fmt::format("{} {} {} {} {} {} {} {} {}", name, event.wheel.x, event.wheel.y, F(event.wheel.preciseX),
                         F(event.wheel.preciseY), event.wheel.mouseX, event.wheel.mouseY, event.wheel.direction,
                         event.wheel.which);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return fmt::format("{} {} {} {} {} {} {} {}", name, event.tfinger.touchId, event.tfinger.fingerId,
                         F(event.tfinger.x), F(event.tfinger.y), F(event.tfinger.dx), F(event.tfinger.dy),
                         F(event.tfinger.pressure));
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // The scancode is an enum, so it is cast to be written as a plain number.
      return fmt::format("{} {} {} {} {}", name, static_cast<int>(event.key.keysym.scancode), event.key.keysym.sym,
                         event.key.keysym.mod, event.key.repeat);
    // Typed text may contain spaces or quotes, so it is quoted to stay one word and match the
    // single value in the table.
    case SDL_TEXTINPUT: return name + " " + Quote(event.text.text);
    default: return std::nullopt;
  }
}

bool InputEventText::Read(const std::vector<std::string>& words, SDL_Event& event, std::string& reason) {
  const Kind* kind = words.empty() ? nullptr : KindNamed(words[0]);
  if (!kind) {
    reason = "unknown input event '" + (words.empty() ? std::string() : words[0]) + "'";
    return false;
  }
  // This check makes every a[n] below valid: "mouse-down 270 480 1 1 0" has 6 words, the kind plus
  // 5 values.
  if (words.size() != kind->arguments + 1) {
    reason = fmt::format("input {} takes {} values, not {}", kind->name, kind->arguments, words.size() - 1);
    return false;
  }
  // Starts from zero so that fields the text does not carry hold no leftovers. From here on a
  // failure leaves the event partly filled, so callers should use it only when the result is true.
  event = SDL_Event{};
  event.type = kind->type;
  const auto& a = words;
  bool ok = true;
  switch (kind->type) {
    case SDL_MOUSEMOTION:
      ok = WholeNumber::Parse(a[1], event.motion.x) && WholeNumber::Parse(a[2], event.motion.y) &&
           WholeNumber::Parse(a[3], event.motion.which);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      ok = WholeNumber::Parse(a[1], event.button.x) && WholeNumber::Parse(a[2], event.button.y) &&
           WholeNumber::Parse(a[3], event.button.button) && WholeNumber::Parse(a[4], event.button.clicks) &&
           WholeNumber::Parse(a[5], event.button.which);
      // Pressed or released is not among the words; it follows from the kind, here and for keys.
      event.button.state = kind->type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      break;
    case SDL_MOUSEWHEEL:
      ok = WholeNumber::Parse(a[1], event.wheel.x) && WholeNumber::Parse(a[2], event.wheel.y) &&
           ReadFloat(a[3], event.wheel.preciseX) && ReadFloat(a[4], event.wheel.preciseY) &&
           WholeNumber::Parse(a[5], event.wheel.mouseX) && WholeNumber::Parse(a[6], event.wheel.mouseY) &&
           WholeNumber::Parse(a[7], event.wheel.direction) && WholeNumber::Parse(a[8], event.wheel.which);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      ok = WholeNumber::Parse(a[1], event.tfinger.touchId) && WholeNumber::Parse(a[2], event.tfinger.fingerId) &&
           ReadFloat(a[3], event.tfinger.x) && ReadFloat(a[4], event.tfinger.y) && ReadFloat(a[5], event.tfinger.dx) &&
           ReadFloat(a[6], event.tfinger.dy) && ReadFloat(a[7], event.tfinger.pressure);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Parsed as an int first so the range can be checked before the cast to the enum. For
      // "key-down 40 13 0 0" the scancode is 40 and the key code 13, which is Return.
      int scancode = 0;
      ok = WholeNumber::Parse(a[1], scancode) && scancode >= 0 && scancode < SDL_NUM_SCANCODES &&
           WholeNumber::Parse(a[2], event.key.keysym.sym) && WholeNumber::Parse(a[3], event.key.keysym.mod) &&
           WholeNumber::Parse(a[4], event.key.repeat);
      event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
      event.key.state = kind->type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      break;
    }
    case SDL_TEXTINPUT:
      // Using >= keeps one byte for the terminator: SDL2's 32-byte buffer takes at most 31 bytes
      // of text.
      if (a[1].size() >= sizeof event.text.text) {
        reason = "input text is longer than an SDL text event holds";
        return false;
      }
      std::memcpy(event.text.text, a[1].c_str(), a[1].size() + 1);
      break;
    default: break;
  }
  if (!ok) reason = "bad value in input " + std::string(kind->name);
  return ok;
}
