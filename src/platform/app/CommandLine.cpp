/*
 * Turns the program's arguments into an AppConfig and an action: run, show help, show the version
 * or report an error. One loop splits each argument into a flag and an optional inline value, and
 * hands numbers, sizes and insets to small parsers that accept the whole text or refuse it. The
 * first bad argument ends the parse with a message. Nothing is printed and no path is opened here:
 * the caller acts on the result.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <limits>

namespace {

// Bounds the safe area insets as well as the window sides, and keeps both well inside int, so the
// casts from uint64_t lose nothing.
constexpr int MaxWindowSide = 16384;

// Takes digits only, and the whole text: from_chars stops at the first other character, so "12x"
// leaves `last` short of `end` and fails. A sign or a leading space fails too, as does a number
// above 2^64-1.
bool ParseUnsigned(const std::string& text, uint64_t& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [last, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && last == end;
}

// Refuses 0 and leaves `side` untouched on failure.
bool ParseSide(const std::string& text, int& side) {
  uint64_t value = 0;
  if (!ParseUnsigned(text, value) || value == 0 || value > MaxWindowSide) return false;
  side = static_cast<int>(value);
  return true;
}

// "540x960" -> width and height.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  // For "540x960" the cross is at 3, which gives "540" and "960". With "540x" the second part is
  // empty, and with "540x960x2" it is "960x2"; ParseUnsigned refuses both.
  const auto cross = text.find('x');
  if (cross == std::string::npos) return false;
  return ParseSide(text.substr(0, cross), width) && ParseSide(text.substr(cross + 1), height);
}

// "120,80" -> the top and bottom insets.
bool ParseSafeArea(const std::string& text, SafeAreaPixels& insets) {
  const auto comma = text.find(',');
  if (comma == std::string::npos) return false;
  uint64_t top = 0, bottom = 0;
  if (!ParseUnsigned(text.substr(0, comma), top) || !ParseUnsigned(text.substr(comma + 1), bottom)) return false;
  // Unlike a window side, an inset may be 0.
  if (top > MaxWindowSide || bottom > MaxWindowSide) return false;
  insets = {static_cast<int>(top), static_cast<int>(bottom)};
  return true;
}

// Starts from a fresh Result, so an error never carries a half-filled config.
CommandLine::Result Fail(std::string error) {
  CommandLine::Result result;
  result.action = CommandLine::Action::Error;
  result.error = std::move(error);
  return result;
}

}  // namespace

// Later flags overwrite earlier ones, so "--seed=1 --seed=2" gives 2. Help and version do not stop
// the loop: a bad flag after them is still an error.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments) {
  Result result;
  AppConfig& config = result.config;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // "--" ends the flags; the game takes no other arguments.
    if (argument == "--") {
      if (i + 1 < arguments.size()) return Fail("unexpected argument '" + arguments[i + 1] + "'");
      break;
    }
    // A flag's value is the next argument, or follows '=' in the same one (--seed=7).
    const size_t equals = argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
    // With "--seed=7" `equals` is 6 and the flag is "--seed". Without '=' it is npos, and substr
    // then keeps the whole argument. "-h=1" is not split, so it ends as an unknown argument.
    const std::string flag = argument.substr(0, equals);
    const bool inlineValue = equals != std::string::npos;
    // Taking the value from the next argument moves `i` on, so the loop does not read it again as
    // a flag; it is taken even when it starts with "--". False means the arguments ran out. An
    // inline value may be empty, which is left to the caller to refuse.
    auto value = [&](std::string& out) {
      if (inlineValue) {
        out = argument.substr(equals + 1);
        return true;
      }
      if (i + 1 >= arguments.size()) return false;
      out = arguments[++i];
      return true;
    };
    auto switchFlag = [&](bool& out) {
      if (inlineValue) return false;
      out = true;
      return true;
    };
    std::string text;
    if (flag == "--headless" || flag == "--fullscreen" || flag == "--offline") {
      bool& target = flag == "--headless"     ? config.headless
                     : flag == "--fullscreen" ? config.fullscreen
                                              : config.offline;
      if (!switchFlag(target)) return Fail(flag + " takes no value, not '" + argument + "'");
    } else if (flag == "--help" || flag == "-h") {
      if (inlineValue) return Fail(flag + " takes no value, not '" + argument + "'");
      result.action = Action::ShowHelp;
    } else if (flag == "--version") {
      if (inlineValue) return Fail(flag + " takes no value, not '" + argument + "'");
      // Help wins over version in either order: this test keeps an earlier --help, and a later one
      // overwrites the version.
      if (result.action != Action::ShowHelp) result.action = Action::ShowVersion;
    } else if (flag == "--data-dir") {
      if (!value(text) || text.empty()) return Fail("--data-dir needs a folder");
      config.dataDir = text;
    } else if (flag == "--script") {
      if (!value(text) || text.empty()) return Fail("--script needs a file");
      config.scriptPath = text;
    } else if (flag == "--record") {
      if (!value(text) || text.empty()) return Fail("--record needs a file");
      config.recordPath = text;
    } else if (flag == "--seed") {
      uint64_t seed = 0;
      if (!value(text)) return Fail("--seed needs a number");
      if (!ParseUnsigned(text, seed)) return Fail("--seed needs a whole number from 0 to 2^64-1, not '" + text + "'");
      config.seed = seed;
    } else if (flag == "--window") {
      if (!value(text)) return Fail("--window needs a size such as 540x960");
      if (!ParseWindowSize(text, config.windowWidth, config.windowHeight))
        return Fail("--window needs a size such as 540x960 (1 to 16384 pixels a side), not '" + text + "'");
    } else if (flag == "--safe-area") {
      SafeAreaPixels insets;
      if (!value(text)) return Fail("--safe-area needs two insets such as 120,80");
      if (!ParseSafeArea(text, insets))
        return Fail("--safe-area needs the top and bottom insets in pixels such as 120,80 (0 to 16384), not '" + text +
                    "'");
      config.safeArea = insets;
    } else if (flag == "--remote-config-url") {
      if (!value(text) || text.empty()) return Fail("--remote-config-url needs an address");
      config.remoteConfigUrl = text;
    } else {
      return Fail("unknown argument '" + argument + "'");
    }
  }
  return result;
}

CommandLine::Result CommandLine::Parse(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return Parse(arguments);
}

// Written by hand, so it must change along with Parse, the default size in AppConfig and the exit
// code constants.
std::string CommandLine::Usage() {
  return "usage: oxygrove [--data-dir DIR] [--headless] [--script FILE] [--seed N] [--window WxH] [--fullscreen]\n"
         "                [--remote-config-url URL] [--offline] [--record FILE] [--version] [--help]\n"
         "                [--safe-area T,B]\n"
         "\n"
         "  --data-dir DIR            where the save, the log and other files live\n"
         "                            (default: the system's folder for app data, .../oxygrove)\n"
         "  --headless                no window and no sound: offscreen drawing on simulated time\n"
         "  --script FILE             play an automation script (see docs/automation.md)\n"
         "  --seed N                  seed of the random source, for repeatable runs\n"
         "  --window WxH              window size in points (default 540x960)\n"
         "  --fullscreen              start in full screen (F11 toggles)\n"
         "  --safe-area T,B           keep the HUD and the tab bar T pixels from the top and B from\n"
         "                            the bottom of the screen (a notch, a home indicator)\n"
         "  --remote-config-url URL   where the remote configuration is fetched from\n"
         "  --offline                 behave as if there were no network\n"
         "  --record FILE             record the session as a script that plays it again (simulated time)\n"
         "  --version                 print the version and exit\n"
         "  -h, --help                print this help and exit\n"
         "\n"
         "A flag's value may also follow '=' (--seed=7); '--' ends the flags.\n"
         "\n"
         "exit codes: 0 normal end, 1 the game could not start or a script's expect failed,\n"
         "            2 usage or script error, 4 the script's crash command\n";
}
