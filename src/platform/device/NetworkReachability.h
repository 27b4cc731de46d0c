#pragma once
// Whether the device can reach a network: a non-loopback interface that is up and has an
// address. --offline (or a test) forces the answer.
#include <optional>

class NetworkReachability {
 public:
  static bool IsReachable();
  // nullopt returns to asking the system.
  static void SetOverride(std::optional<bool> reachable);
  static std::optional<bool> Override();
  // What the system's interfaces say, ignoring the override.
  static bool SystemHasNetwork();
};
