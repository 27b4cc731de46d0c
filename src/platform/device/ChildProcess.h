#pragma once
// Runs another program and waits for it: started with an argument vector (posix_spawnp, never a
// shell), so no argument is ever read as a command; its output goes nowhere. A program that has
// not ended after the time limit is killed.
#include <string>
#include <vector>

class ChildProcess {
 public:
  static constexpr int NotStarted = -1;  // the program could not be started
  static constexpr int TimedOut = -2;    // killed after the time limit

  // The program's exit code (a signal's death counts as 128 + signal), or one of the above.
  static int Run(const std::vector<std::string>& arguments, double timeLimitSeconds);
};
