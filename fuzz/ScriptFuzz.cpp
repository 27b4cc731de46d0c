// Reads arbitrary text as an automation script. It parses or names the line and reason that
// does not; a parsed script holds only commands with the arguments their checks accepted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/automation/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  ScriptError error;
  auto script = Script::Parse(text, "fuzz.script", error);
  if (!script) {
    if (error.line < 1 || error.reason.empty()) std::abort();
    return 0;
  }
  for (const ScriptLine& line : script->lines) {
    if (line.words.empty()) std::abort();
    if (!Script::CheckBuiltIn(line.words).empty()) std::abort();
  }
  return 0;
}
