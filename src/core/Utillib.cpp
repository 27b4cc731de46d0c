/*
 * Gathers small scene and network helpers; the connection check goes through one replaceable
 * function shared by the whole process.
 */
#include "core/Utillib.h"

#include "platform/device/NetworkReachability.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace {
// The system's interfaces (or the --offline override), unless the services route it elsewhere.
bool SystemReachable() { return NetworkReachability::IsReachable(); }

// A function-local static is built on first use, so callers don't depend on the initialisation
// order of other globals.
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
  // An empty function restores the system check, so the stored one stays callable.
  Reachability() = reachable ? std::move(reachable) : std::function<bool()>(SystemReachable);
}
