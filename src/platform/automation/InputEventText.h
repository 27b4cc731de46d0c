#pragma once
// The input events the engine reads (pointer, wheel, touch, key, text), written as the words of a
// script line and read back into the same event: "mouse-down 270 480 1 1 0". Only the fields the
// engine reads are kept; the window is the one the replay runs in.
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

class InputEventText {
 public:
  // The words of an input event (kind first), or nullopt for an event that is not input.
  static std::optional<std::string> Write(const SDL_Event& event);
  // Reads `words` (kind first) into `event`; false with a reason when they are not an event.
  static bool Read(const std::vector<std::string>& words, SDL_Event& event, std::string& reason);
  // A word the script reader takes back as it was: quoted, with \" and \\ inside.
  static std::string Quote(const std::string& text);
};
