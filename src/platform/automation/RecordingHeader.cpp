/*
 * Converts between the seed, start-clock and window lines of a script and a RecordingHeader. Read
 * walks the parsed script, passes each header line to ReadLine and stops at the first bad or
 * misplaced one, while Lines writes set values back in the same form. RegisterCommands gives the
 * three words handlers that succeed without doing anything, so playing the script passes over
 * them.
 */
#include "platform/automation/RecordingHeader.h"

#include <fmt/format.h>

#include "platform/automation/ScriptCommands.h"
#include "platform/automation/WholeNumber.h"

namespace {

constexpr int MaxWindowSide = 16384;

// "" when the line is good, else the reason.
std::string ReadLine(const std::vector<std::string>& words, RecordingHeader& header) {
  const std::string& command = words[0];
  if (command == "seed") {
    uint64_t seed = 0;
    // Parsing into an unsigned type refuses "-1" as well as anything above 2^64-1.
    if (words.size() != 2 || !WholeNumber::Parse(words[1], seed))
      return "usage: seed N (a whole number from 0 to 2^64-1)";
    header.seed = seed;
  } else if (command == "start-clock") {
    int64_t ticks = 0;
    double offset = 0;
    if (words.size() != 3 || !WholeNumber::Parse(words[1], ticks) || ticks <= 0 ||
        !Script::ParseNumber(words[2], offset) || offset < -86400 || offset > 86400)
      return "usage: start-clock TICKS OFFSET (UTC ticks since 0001-01-01, local offset in seconds)";
    header.startClock = DateTime{ticks};
    header.localOffsetSeconds = offset;
  } else if (command == "window") {
    int width = 0, height = 0;
    if (words.size() != 3 || !WholeNumber::Parse(words[1], width) || !WholeNumber::Parse(words[2], height) ||
        width < 1 || height < 1 || width > MaxWindowSide || height > MaxWindowSide)
      return "usage: window W H (points, 1 to 16384 a side)";
    header.windowWidth = width;
    header.windowHeight = height;
  }
  return "";
}

}  // namespace

bool RecordingHeader::IsHeaderCommand(const std::string& command) {
  return command == "seed" || command == "start-clock" || command == "window";
}

// A repeated header line overwrites the earlier value. On false, `header` keeps whatever the good
// lines before the bad one have set.
bool RecordingHeader::Read(const Script& script, RecordingHeader& header, ScriptError& error) {
  bool inHeader = true;
  for (const ScriptLine& line : script.lines) {
    // words[0] exists because Script::Parse keeps only lines with at least one word.
    const bool isHeader = IsHeaderCommand(line.words[0]);
    if (isHeader && !inHeader) {
      error = {script.fileName, line.number, line.words[0] + " must come before every other command"};
      return false;
    }
    if (!isHeader) {
      inHeader = false;
      continue;
    }
    if (const std::string reason = ReadLine(line.words, header); !reason.empty()) {
      error = {script.fileName, line.number, reason};
      return false;
    }
  }
  return true;
}

std::string RecordingHeader::Lines() const {
  std::string lines;
  if (seed) lines += fmt::format("seed {}\n", *seed);
  // 17 significant digits let the offset read back as exactly the same double.
  if (startClock) lines += fmt::format("start-clock {} {:.17g}\n", startClock->ticks, localOffsetSeconds);
  // The width alone says whether a window is set; the height has no meaning without it.
  if (windowWidth) lines += fmt::format("window {} {}\n", *windowWidth, windowHeight);
  return lines;
}

void RecordingHeader::RegisterCommands() {
  for (const char* command : {"seed", "start-clock", "window"})
    ScriptCommands::Register(command, [](const std::vector<std::string>&) { return std::string(); });
}
