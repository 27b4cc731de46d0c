/*
 * Answers whether a network is there, from a forced value if one is set and otherwise from the
 * system's interface list. The override is one atomic int, and each reader loads it once, so it
 * works with a single consistent state.
 */
#include "platform/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace {
// -1 none, 0 offline, 1 online; read from worker threads too.
std::atomic<int> overrideState{-1};
}  // namespace

bool NetworkReachability::IsReachable() {
  int forced = overrideState.load();
  if (forced >= 0) return forced == 1;
  return SystemHasNetwork();
}

void NetworkReachability::SetOverride(std::optional<bool> reachable) {
  overrideState.store(reachable ? (*reachable ? 1 : 0) : -1);
}

std::optional<bool> NetworkReachability::Override() {
  int forced = overrideState.load();
  if (forced < 0) return std::nullopt;
  return forced == 1;
}

bool NetworkReachability::SystemHasNetwork() {
  ifaddrs* interfaces = nullptr;
  // A list that cannot be read counts as no network.
  if (getifaddrs(&interfaces) != 0) return false;
  bool found = false;
  for (ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next) {
    // An entry may carry no address at all, so the pointer is tested before the family is read.
    if (!entry->ifa_addr) continue;
    int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
    bool loopback = entry->ifa_flags & IFF_LOOPBACK;
    // The loop stops at the first match; `found` stays false past loopback or downed interfaces.
    found = up && !loopback;
  }
  freeifaddrs(interfaces);
  return found;
}
