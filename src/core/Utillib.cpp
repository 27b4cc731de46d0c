#include "core/Utillib.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace {
// Any interface that is up, running and not the loopback.
bool SystemReachable() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
    unsigned flags = entry->ifa_flags;
    found = entry->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
}

std::function<bool()>& Reachability() {
  static std::function<bool()> reachable = SystemReachable;
  return reachable;
}
}  // namespace

Routine Utillib::StartDelay(float timeDelay, Callback<> callBack) {
  co_await WaitForSeconds(timeDelay);
  callBack();
}

void Utillib::SetActiveChild(GameObject* object, bool isActive) {
  if (!object) return;
  for (size_t i = 0; i < object->ChildCount(); ++i) object->Child(i)->SetActive(isActive);
}

bool Utillib::CheckConnection() {
  if (Reachability() && Reachability()()) return true;
  Log::Error("Error. Check internet connection!");
  return false;
}

void Utillib::SetReachability(std::function<bool()> reachable) {
  Reachability() = reachable ? std::move(reachable) : std::function<bool()>(SystemReachable);
}
