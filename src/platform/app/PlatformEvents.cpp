/*
 * Keeps two process-wide lists, the handlers and the events waiting to be injected. Injected
 * events go through Dispatch like real ones. Nothing is locked, so calls must not overlap across
 * threads.
 */
#include "platform/app/PlatformEvents.h"

#include <utility>
#include <vector>

namespace {
struct Entry {
  int id;
  PlatformEvents::Handler handler;
};
std::vector<Entry>& Handlers() {
  static std::vector<Entry> handlers;
  return handlers;
}
std::vector<SDL_Event>& Injected() {
  static std::vector<SDL_Event> injected;
  return injected;
}
int nextId = 1;
}  // namespace

int PlatformEvents::AddHandler(Handler handler) {
  Handlers().push_back({nextId, std::move(handler)});
  return nextId++;
}

void PlatformEvents::RemoveHandler(int id) {
  auto& handlers = Handlers();
  std::erase_if(handlers, [id](const Entry& e) { return e.id == id; });
}

void PlatformEvents::Dispatch(const SDL_Event& event) {
  const auto handlers = Handlers();  // a copy: handlers may add or remove handlers
  for (const auto& entry : handlers) entry.handler(event);
}

void PlatformEvents::Inject(const SDL_Event& event) { Injected().push_back(event); }

void PlatformEvents::DispatchInjected() {
  // Emptying the queue first makes an event injected by a handler wait for the next call instead
  // of growing the list being walked.
  auto events = std::exchange(Injected(), {});
  for (const auto& event : events) Dispatch(event);
}

void PlatformEvents::Clear() {
  Handlers().clear();
  Injected().clear();
}
