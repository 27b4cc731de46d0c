/*
 * Writes a running session to a file as script lines. Quiet frames are only counted, and the count
 * is written just before the next timed line, which keeps frames, input, clock moves and
 * background trips in order. While a script line written word for word is being carried out,
 * verbatimDepth suppresses recording of its effects, since replaying the line produces them again.
 * After Finish or a failed write, nothing more is written.
 */
#include "platform/automation/InputRecorder.h"

#include <fmt/format.h>

#include <utility>

#include "platform/app/PlatformEvents.h"
#include "platform/automation/InputEventText.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace {

// A script line written back: words quoted where the reader needs it.
std::string LineText(const ScriptLine& line) {
  std::string text;
  for (const std::string& word : line.words) {
    // An empty word is quoted as well, or it would vanish between the spaces: the words say, a b
    // become say "a b".
    const bool plain = !word.empty() && word.find_first_of(" \t\"\\#") == std::string::npos;
    text += (text.empty() ? "" : " ") + (plain ? word : InputEventText::Quote(word));
  }
  return text;
}

// Lines whose effect the recorder takes from the app itself: frames, clock, background.
bool RecordedThroughTheApp(const std::string& command) {
  return command == "wait" || command == "frames" || command == "advance-clock" || command == "background" ||
         command == "foreground" || command == "input" || RecordingHeader::IsHeaderCommand(command);
}

}  // namespace

// LineStarting leaves these commands out of the file because Dispatched records the events they
// cause; writing both would play the input twice.
bool InputRecorder::MakesInput(const std::string& command) {
  return command == "tap" || command == "tap-at" || command == "hold" || command == "drag" || command == "scroll" ||
         command == "key";
}

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path, const RecordingHeader& header,
                                                   std::string& error) {
  // An existing file at this path is emptied.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write the recording '" + path + "'";
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<InputRecorder> recorder(new InputRecorder(std::move(out), path));
  recorder->Write(fmt::format("# A recorded session of oxygrove {}: play it with --script on a fresh data folder.",
                              OXYGROVE_VERSION));
  recorder->out << header.Lines();
  recorder->out.flush();
  Log::Info("Recording the session into {}", path);
  return recorder;
}

InputRecorder::InputRecorder(std::ofstream stream, std::string file) : out(std::move(stream)), path(std::move(file)) {
  // The handler captures this, so the recorder must stay at one address and the destructor must
  // remove the handler.
  handler = PlatformEvents::AddHandler([this](const SDL_Event& event) { Dispatched(event); });
}

InputRecorder::~InputRecorder() {
  Finish();
  PlatformEvents::RemoveHandler(handler);
}

void InputRecorder::Write(const std::string& line) {
  if (finished) return;
  out << line << '\n';
  out.flush();
  // Checked after the flush, when a failed disk write shows up. Setting finished makes this a
  // one-time error, not one for each later line.
  if (!out) {
    Log::Error("Recording: cannot write into {}; the rest of the session is not recorded", path);
    finished = true;
  }
}

void InputRecorder::WritePendingFrames() {
  if (pendingFrames > 0) Write(fmt::format("frames {}", pendingFrames));
  pendingFrames = 0;
}

void InputRecorder::FrameDone() {
  // Frames run by a verbatim line are not counted, because the replayed line runs them itself.
  if (verbatimDepth == 0) ++pendingFrames;
  if (afterFrame.empty()) return;
  // The frame just finished is already counted: with 4 pending, a trip during the next frame gives
  // "frames 5" and then "background".
  WritePendingFrames();
  Write(std::exchange(afterFrame, {}));
}

void InputRecorder::Background(bool inBackground, bool duringFrame) {
  if (verbatimDepth > 0) return;
  const char* line = inBackground ? "background" : "foreground";
  if (duringFrame) {
    afterFrame = line;
    return;
  }
  WritePendingFrames();
  Write(line);
}

void InputRecorder::ClockAdvanced(double seconds) {
  if (verbatimDepth > 0) return;
  WritePendingFrames();
  // Seventeen significant digits let a double read back as exactly the same value.
  Write(fmt::format("advance-clock {:.17g}", seconds));
}

void InputRecorder::Dispatched(const SDL_Event& event) {
  if (verbatimDepth > 0) return;
  const auto words = InputEventText::Write(event);
  if (!words) return;
  WritePendingFrames();
  // The engine's frame count when the event is pumped: the frames run before its frame.
  Write(fmt::format("input {} {}", Time::FrameCount(), *words));
}

void InputRecorder::LineStarting(const ScriptLine& line) {
  const std::string& command = line.words[0];
  if (verbatimDepth > 0 || RecordedThroughTheApp(command) || MakesInput(command)) return;
  WritePendingFrames();
  Write(LineText(line));
  // Raised only after the line is written, so everything recorded from here until LineDone is left
  // out.
  ++verbatimDepth;
}

void InputRecorder::LineDone(const ScriptLine& line) {
  const std::string& command = line.words[0];
  // Repeats the command tests of LineStarting, so a line it passed over, such as a tap, does not
  // lower the depth.
  if (verbatimDepth > 0 && !RecordedThroughTheApp(command) && !MakesInput(command)) --verbatimDepth;
}

void InputRecorder::Finish() {
  if (finished) return;
  // Must come before finished is set, because Write drops everything after that. The destructor
  // calls Finish again, which the first test makes harmless.
  WritePendingFrames();
  finished = true;
  out.close();
}
