#pragma once
// The prize of the last draw until it is claimed: written (and flushed) the moment the draw is
// made, cleared when the claim has granted it. A prize still stored at start-up was never
// claimed (the game ended during the turn or with the popup open) and is granted then.
//
// Stored form: "SpinUnclaimedPrize" = {"kind": <SpinType number>, "amount": <number>}.
#include <optional>

#include "spin/SpinType.h"

class UnclaimedSpinPrize {
 public:
  static constexpr const char* Key = "SpinUnclaimedPrize";

  struct Prize {
    SpinType kind;
    double amount;
  };

  // Written and flushed durably.
  static void Store(const Prize& prize);
  // Nothing for no prize, or a stored value that cannot be read (logged and deleted).
  static std::optional<Prize> Load();
  // Deleted and flushed durably.
  static void Clear();
};
