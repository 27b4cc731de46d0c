#pragma once
// Reads the game's command line:
//   oxygrove [--data-dir DIR] [--headless] [--script FILE] [--seed N] [--window WxH] [--fullscreen]
//            [--remote-config-url URL] [--offline] [--version] [--help] [--safe-area T,B]
// A flag's value may also follow '=' (--seed=7), -h is --help, and "--" ends the flags.
#include <string>
#include <vector>

#include "platform/app/AppConfig.h"

class CommandLine {
 public:
  enum class Action { Run, ShowHelp, ShowVersion, Error };

  struct Result {
    Action action = Action::Run;
    AppConfig config;
    std::string error;  // what was wrong, when action is Error
  };

  // `arguments` excludes the program name.
  static Result Parse(const std::vector<std::string>& arguments);
  static Result Parse(int argc, char** argv);

  static std::string Usage();
  static constexpr int UsageExitCode = 2;
};
