#pragma once
// The balance lab's command line: `oxygrove_sim --strategy greedy --days 7 --out DIR`. Flags take
// their value as the next argument or after '=' (`--days=7`).
#include <string>
#include <vector>

#include "sim/BalanceRun.h"

class SimCommandLine {
 public:
  enum class Action { Run, ShowHelp, Error };
  static constexpr int UsageExitCode = 2;

  struct Result {
    Action action = Action::Run;
    std::string error;
    BalanceRun::Settings settings;
    std::string outFolder;
    // Files of remote configuration documents, applied in order.
    std::vector<std::string> configFiles;
    // 0: the configuration's own price factor.
    double priceFactor = 0;
  };

  static Result Parse(const std::vector<std::string>& arguments);
  static std::string Usage();
};
