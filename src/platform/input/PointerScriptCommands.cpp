/*
 * Turns script commands into SDL mouse and key events, injects them through PlatformEvents, then
 * runs frames on the script host so that the game handles them. Commands that take a NAME resolve
 * it with Locate to a point in canvas units, which MouseEvent converts to window pixels. Arguments
 * and control are checked before the first event goes out, so a command that returns an error text
 * has injected nothing; an empty string means success. Ensure puts the commands into the registry.
 */
#include "platform/input/PointerScriptCommands.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/app/PlatformEvents.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptHost.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/WorldCamera.h"

namespace {

// Walks depth first and adds a parent before its children, so Locate tries matches in hierarchy
// order. An inactive or dying object cuts off its whole subtree, which is why checking ActiveSelf
// alone is enough here. A match does not end the descent: a nested object that also matches is
// added after it.
void CollectMatches(GameObject* object, const std::string& name, std::vector<GameObject*>& out) {
  if (!object->ActiveSelf() || object->IsDestroying()) return;
  if (object->PathEndsWith(name)) out.push_back(object);
  for (size_t i = 0; i < object->ChildCount(); ++i) CollectMatches(object->Child(i), name, out);
}

// Lets a hit on a child, such as a label inside a button, count as a hit on the control itself. A
// null object gives false.
bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* object) {
  for (const GameObject* o = object; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

// The whole text must be a number: "12px" fails because parsing stops at the p, and "nan" or an
// overflowing "1e50" fails the finite check. The output is written even on failure, so use it only
// after true.
bool ParseFloat(const std::string& text, float& value) {
  char* end = nullptr;
  value = std::strtof(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
}

// Builds a motion event or a left button event. SDL_Event is a union, so only the member that
// belongs to the type is filled. SDL takes whole pixels here, hence the rounding.
SDL_Event MouseEvent(Uint32 type, Vec2 canvas) {
  float x = 0, y = 0;
  EventSystem::CanvasToWindow(canvas, x, y);
  SDL_Event event{};
  event.type = type;
  const Sint32 ix = static_cast<Sint32>(std::lround(x)), iy = static_cast<Sint32>(std::lround(y));
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = EventSystem::WindowId();
    event.motion.which = 0;
    event.motion.x = ix;
    event.motion.y = iy;
  } else {
    event.button.windowID = EventSystem::WindowId();
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = ix;
    event.button.y = iy;
  }
  return event;
}

void Inject(Uint32 type, Vec2 canvas) { PlatformEvents::Inject(MouseEvent(type, canvas)); }

// Does nothing without a host, which is why Drag handles that case separately.
void RunFrames(int count) {
  if (ScriptHost* host = ScriptCommands::Host()) host->RunFrames(count);
}

// At 1/60 s per frame, 0.5 s gives 30 frames and 0 s gives 1. The minimum of 1 matters to both
// callers: Hold subtracts one from the result and Drag divides by it.
int FramesFor(float seconds) {
  ScriptHost* host = ScriptCommands::Host();
  const double frame = host && host->FrameSeconds() > 0 ? host->FrameSeconds() : 1.0 / 60;
  return std::max(1, static_cast<int>(std::lround(seconds / frame)));
}

// The motion comes first so that the pointer is already at the point when the button goes down.
// The frame run here keeps the press and a following release in separate frames.
void Press(Vec2 at) {
  Inject(SDL_MOUSEMOTION, at);
  Inject(SDL_MOUSEBUTTONDOWN, at);
  RunFrames(1);
}

void Release(Vec2 at) {
  Inject(SDL_MOUSEBUTTONUP, at);
  RunFrames(1);
}

std::string Tap(const std::vector<std::string>& args) {
  if (args.size() != 1) return "usage: tap NAME";
  Vec2 at;
  if (auto error = PointerScriptCommands::Locate(args[0], at); !error.empty()) return error;
  Press(at);
  Release(at);
  return "";
}

// Skips Locate, so the point is pressed whatever lies there, even nothing.
std::string TapAt(const std::vector<std::string>& args) {
  Vec2 at;
  if (args.size() != 2 || !ParseFloat(args[0], at.x) || !ParseFloat(args[1], at.y)) return "usage: tap-at X Y";
  Press(at);
  Release(at);
  return "";
}

// With 1/60 s frames, 0.5 s is 30 frames: Press runs the first, the call below the other 29, and
// the release follows. A duration of 0 behaves like a tap.
std::string Hold(const std::vector<std::string>& args) {
  float seconds = 0;
  if (args.size() != 2 || !ParseFloat(args[1], seconds) || seconds < 0) return "usage: hold NAME SECONDS";
  Vec2 at;
  if (auto error = PointerScriptCommands::Locate(args[0], at); !error.empty()) return error;
  Press(at);
  // The release is taken in the frame after these: the press lasts exactly S.
  RunFrames(FramesFor(seconds) - 1);
  Release(at);
  return "";
}

// The argument count tells the two forms apart: three for a named target, four for a point given
// as X Y. The duration is the last argument in both.
std::string Drag(const std::vector<std::string>& args) {
  if (args.size() != 3 && args.size() != 4) return "usage: drag NAME TO SECONDS (TO: a name or X Y)";
  float seconds = 0;
  if (!ParseFloat(args.back(), seconds) || seconds < 0) return "drag: bad duration '" + args.back() + "'";
  Vec2 from, to;
  if (auto error = PointerScriptCommands::Locate(args[0], from); !error.empty()) return error;
  if (args.size() == 4) {
    if (!ParseFloat(args[1], to.x) || !ParseFloat(args[2], to.y))
      return "drag: bad point '" + args[1] + " " + args[2] + "'";
  } else {
    // The destination is where the named control is; it may lie under the dragged one.
    GameObject* target = GameObject::FindAnywhere(args[1], false);
    if (!target || !target->ActiveInHierarchy()) return "no active visible control " + args[1];
    to = target->Transform().WorldRect().Center();
  }
  Press(from);
  const int frames = FramesFor(seconds);
  // With no frames to spread the movement over, a single motion goes straight to the destination.
  if (!ScriptCommands::Host()) {
    Inject(SDL_MOUSEMOTION, to);
  } else {
    // Starts at 1 so that the first step already moves and the last reaches the destination: 6
    // frames give 1/6, 2/6 and so on up to 6/6. Running a frame after each motion shows the game a
    // gradual drag, not one jump.
    for (int i = 1; i <= frames; ++i) {
      Inject(SDL_MOUSEMOTION, Vec2::Lerp(from, to, static_cast<float>(i) / frames));
      RunFrames(1);
    }
  }
  Release(to);
  return "";
}

std::string ScrollCommand(const std::vector<std::string>& args) {
  float amount = 0;
  if (args.size() != 2 || !ParseFloat(args[1], amount)) return "usage: scroll NAME DY";
  Vec2 at;
  if (auto error = PointerScriptCommands::Locate(args[0], at); !error.empty()) return error;
  float x = 0, y = 0;
  EventSystem::CanvasToWindow(at, x, y);
  // Moves the pointer over the control before the wheel turns, so that the scroll finds it there.
  PlatformEvents::Inject(MouseEvent(SDL_MOUSEMOTION, at));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = EventSystem::WindowId();
  wheel.wheel.which = 0;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  // Converts canvas units to wheel notches. The whole-number field below loses fractions: a
  // quarter of a notch gives 0 there but stays 0.25 here.
  wheel.wheel.preciseY = amount / EventSystem::WheelUnitsPerNotch;
  wheel.wheel.y = static_cast<Sint32>(std::lround(wheel.wheel.preciseY));
  wheel.wheel.mouseX = static_cast<Sint32>(std::lround(x));
  wheel.wheel.mouseY = static_cast<Sint32>(std::lround(y));
  PlatformEvents::Inject(wheel);
  RunFrames(1);
  return "";
}

std::string KeyBack(const std::vector<std::string>& args) {
  if (!args.empty()) return "usage: key back";
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = EventSystem::WindowId();
  key.key.state = SDL_PRESSED;
  key.key.keysym.sym = SDLK_ESCAPE;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  PlatformEvents::Inject(key);
  // The same event is reused for the release, so both halves carry the same key; both are handled
  // in one frame.
  key.type = SDL_KEYUP;
  key.key.state = SDL_RELEASED;
  PlatformEvents::Inject(key);
  RunFrames(1);
  return "";
}

// The registry owns the handlers; each holds the token, so a cleared registry lets it expire.
std::weak_ptr<int> registered;

// The lambda never reads the token, but capturing it by value is what keeps it alive; without the
// capture, Ensure would register again on each call.
void Register(const std::string& name, const std::shared_ptr<int>& token,
              std::string (*command)(const std::vector<std::string>&)) {
  ScriptCommands::Register(name, [token, command](const std::vector<std::string>& args) { return command(args); });
}

}  // namespace

// Takes the first match that passes both the visibility and the hit test. The outputs are written
// only on success. If all matches fail, the error gives the reason for the first one, since later
// reasons do not overwrite it.
std::string PointerScriptCommands::Locate(const std::string& name, Vec2& centre, GameObject** found) {
  std::vector<GameObject*> matches;
  for (GameObject* root : SceneManager::Roots()) CollectMatches(root, name, matches);
  if (matches.empty()) {
    const std::string note = ScriptCommands::NotReadyNote();
    return "no active visible control " + name + (note.empty() ? "" : ": " + note);
  }
  std::string reason;
  for (GameObject* object : matches) {
    const Vec2 point = object->Transform().WorldRect().Center();
    if (!WorldCamera::IsCanvasPointVisible(point)) {
      if (reason.empty()) reason = object->Path() + " is off screen";
      continue;
    }
    const auto hits = UiRenderer::RaycastAll(point);
    // Only the front-most hit counts: a panel drawn over the control fails the test, and its path
    // goes into the reason.
    if (!hits.empty() && IsSelfOrAncestor(object, hits.front().object)) {
      centre = point;
      if (found) *found = object;
      return "";
    }
    if (reason.empty())
      reason = hits.empty() ? object->Path() + " shows nothing that takes a touch"
                            : object->Path() + " is covered by " + hits.front().object->Path();
  }
  return "no active visible control " + name + " (" + reason + ")";
}

void PointerScriptCommands::Ensure() {
  if (!registered.expired()) return;
  auto token = std::make_shared<int>(0);
  // Once this function returns, the local pointer is gone and only the registered handlers share
  // ownership of the token.
  registered = token;
  Register("tap", token, Tap);
  Register("tap-at", token, TapAt);
  Register("hold", token, Hold);
  Register("drag", token, Drag);
  Register("scroll", token, ScrollCommand);
  Register("key back", token, KeyBack);
}
