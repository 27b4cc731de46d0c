#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/EngineHooks.h"

std::vector<TweenPtr>& TweenManager::Running() {
  static std::vector<TweenPtr> running;
  return running;
}

std::vector<TweenPtr>& TweenManager::Pending() {
  static std::vector<TweenPtr> pending;
  return pending;
}

void TweenManager::EnsureHooked() { EngineHooks::Ensure(); }

void TweenManager::Add(TweenPtr tween) {
  if (!tween) return;
  EnsureHooked();
  // Made during a frame: it starts with the next one (no time has passed for it yet). Made
  // between frames: the next frame advances it.
  if (Engine::Instance().InFrame()) Pending().push_back(std::move(tween));
  else Running().push_back(std::move(tween));
}

void TweenManager::Advance(float deltaSeconds, float unscaledSeconds) {
  auto& running = Running();
  const size_t count = running.size();
  for (size_t i = 0; i < count && i < running.size(); ++i) {  // a callback may clear the list
    TweenPtr tween = running[i];                              // a copy keeps it alive through its own callbacks
    if (tween->InSequence() || !tween->IsActive()) continue;
    tween->Advance(tween->IsUnscaled() ? unscaledSeconds : deltaSeconds);
  }
  std::erase_if(running, [](const TweenPtr& t) { return !t->IsActive() || t->InSequence(); });
  auto& pending = Pending();
  for (auto& tween : pending)
    if (tween->IsActive() && !tween->InSequence()) running.push_back(std::move(tween));
  pending.clear();
}

namespace {
template <class Predicate>
int KillWhere(std::vector<TweenPtr>& list, Predicate predicate, bool complete) {
  int killed = 0;
  // Completion callbacks may add or kill tweens: those added meanwhile are left alone, and the
  // list is only appended to or cleared while it is walked, so walking by index needs no copy.
  const size_t count = list.size();
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    const TweenPtr tween = list[i];  // keeps it alive through its own callback
    if (tween->IsActive() && !tween->InSequence() && predicate(*tween)) {
      tween->Kill(complete);
      ++killed;
    }
  }
  return killed;
}
}  // namespace

int TweenManager::Kill(const std::string& id, bool complete) {
  auto matches = [&id](const Tween& t) { return !id.empty() && t.Id() == id; };
  return KillWhere(Running(), matches, complete) + KillWhere(Pending(), matches, complete);
}

int TweenManager::KillTarget(const Object* target, bool complete) {
  auto matches = [target](const Tween& t) { return t.IsBoundTo(target); };
  return KillWhere(Running(), matches, complete) + KillWhere(Pending(), matches, complete);
}

void TweenManager::KillAll(bool complete) {
  auto all = [](const Tween&) { return true; };
  KillWhere(Running(), all, complete);
  KillWhere(Pending(), all, complete);
}

bool TweenManager::IsTweening(const Object* target) {
  for (auto* list : {&Running(), &Pending()})
    for (const auto& t : *list)
      if (t->IsActive() && !t->InSequence() && t->IsBoundTo(target)) return true;
  return false;
}

int TweenManager::ActiveCount() {
  int count = 0;
  for (auto* list : {&Running(), &Pending()})
    for (const auto& t : *list)
      if (t->IsActive() && !t->InSequence()) ++count;
  return count;
}

void TweenManager::Clear() {
  Running().clear();
  Pending().clear();
}
