#pragma once
// One thing a player could buy now: what it costs in coins, what it adds to the coins earned a
// second, and how to buy it.
#include <functional>

struct Purchase {
  const char* kind = "";
  double cost = 0;
  // Coins a second it adds (expected).
  double gain = 0;
  // Seconds before it starts paying (a growth).
  double delay = 0;
  std::function<bool()> buy;

  // Seconds until it has paid for itself.
  double Payback() const { return delay + cost / gain; }
};
