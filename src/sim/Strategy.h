#pragma once
// How a simulated player plays: each strategy is one small class behind this interface. A step is
// the player's moves followed by at least one second of the game moving on.
#include <memory>
#include <string>
#include <vector>

class BalanceWorld;

class Strategy {
 public:
  struct Options {
    std::string name = "greedy";
    int tapsPerSecond = 5;   // tapper
    double hoursAway = 4;    // idle: a visit every this many hours
    int visitSeconds = 120;  // idle: how long each visit lasts
  };

  virtual ~Strategy() = default;
  virtual std::string Name() const = 0;
  virtual void Step(BalanceWorld& world) = 0;

  // The strategy of that name, or null.
  static std::unique_ptr<Strategy> Make(const Options& options);
  static std::vector<std::string> Names();
};
