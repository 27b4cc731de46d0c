#pragma once
// The script command that plays a recorded input event: `input FRAME KIND VALUES...` queues the
// event for the next frame's pump, as the recording received it. FRAME is the engine's frame
// count the event came in; a replay that has run to another frame is out of step with its
// recording, which is a script error rather than a different game.
#include <string>
#include <vector>

class InputReplay {
 public:
  static void RegisterCommands();
  // The handler of `input`; "" on success, else the reason.
  static std::string Input(const std::vector<std::string>& args);
};
