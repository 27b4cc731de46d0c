#pragma once
// One run of the balance lab: a strategy plays a fresh game for a number of simulated days while
// the run samples the state, notes when each level is reached and watches every price on offer
// for the first one that overflows to infinity.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/Strategy.h"

class BalanceWorld;

class BalanceRun {
 public:
  struct Settings {
    Strategy::Options strategy;
    double days = 7;
    uint64_t seed = 1;
    // Remote configuration documents applied in order after the shipped asset.
    std::vector<std::string> remoteDocuments;
    // Seconds of simulated time between two samples.
    int sampleSeconds = 600;
  };

  struct Sample {
    double seconds = 0;
    double coins = 0;
    double relics = 0;
    double production = 0;
    int level = 1;
    int unlockedTypes = 0;
    int floors = 0;
    std::vector<int> boosterLevels;
    std::vector<int> artifactLevels;
    // Coins spent so far, by kind.
    std::map<std::string, double> spent;
  };

  struct Overflow {
    double seconds = 0;
    std::string what;
  };

  struct Result {
    std::string strategy;
    Settings settings;
    double priceFactor = 1;
    std::vector<std::string> boosterNames;
    std::vector<std::string> artifactNames;
    std::vector<Sample> samples;
    // levelReached[n]: seconds at which level n was first reached (level 1 at 0).
    std::map<int, double> levelReached;
    std::optional<Overflow> overflow;
  };

  // `progress` hears the share of the run done, 0..1, now and then.
  using Progress = std::function<void(double)>;

  // Empty `error` on success; otherwise the run did not happen and it says why.
  static Result Run(const Settings& settings, std::string& error, const Progress& progress = {});

 private:
  static Sample TakeSample(BalanceWorld& world);
  static std::optional<std::string> InfinitePrice(BalanceWorld& world);
};
