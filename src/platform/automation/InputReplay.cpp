/*
 * Plays back recorded input lines through the script's "input" command, which RegisterCommands
 * must add before a script can use it. Input checks the frame, rebuilds the event from its words,
 * gives it the current window and injects it; an empty result means success and other text is the
 * error.
 */
#include "platform/automation/InputReplay.h"

#include <fmt/format.h>

#include "platform/app/PlatformEvents.h"
#include "platform/automation/InputEventText.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/WholeNumber.h"
#include "platform/input/EventSystem.h"
#include "platform/time/Time.h"

std::string InputReplay::Input(const std::vector<std::string>& args) {
  if (args.size() < 2) return "usage: input FRAME KIND VALUES...";
  int64_t frame = 0;
  if (!WholeNumber::Parse(args[0], frame)) return "input: bad frame '" + args[0] + "'";
  // The frame must match exactly, so a replay that has drifted stops with an explanation instead
  // of applying input at the wrong moment.
  if (frame != Time::FrameCount())
    return fmt::format("input: recorded in frame {} but the replay is at frame {}: the replay is out of step", frame,
                       Time::FrameCount());
  SDL_Event event{};
  std::string reason;
  // Drops the frame and passes on the kind and its values: from "42 mouse-down 270 480 1 1 0" the
  // reader gets six words.
  if (!InputEventText::Read(std::vector<std::string>(args.begin() + 1, args.end()), event, reason)) return reason;
  // The window of this run, whichever the recording had.
  switch (event.type) {
    case SDL_MOUSEMOTION: event.motion.windowID = EventSystem::WindowId(); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: event.button.windowID = EventSystem::WindowId(); break;
    case SDL_MOUSEWHEEL: event.wheel.windowID = EventSystem::WindowId(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: event.key.windowID = EventSystem::WindowId(); break;
    case SDL_TEXTINPUT: event.text.windowID = EventSystem::WindowId(); break;
    default: break;
  }
  PlatformEvents::Inject(event);
  return "";
}

void InputReplay::RegisterCommands() { ScriptCommands::Register("input", &InputReplay::Input); }
