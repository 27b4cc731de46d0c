/*
 * Drives one frame by calling the queue, the scene, the routine scheduler and the hooks in a fixed
 * order. The hooks sit in one list shared by the whole program, and changes made to it during a
 * walk wait until the walk ends. Pause and quit notices go out over handles, since one component's
 * callback may destroy another.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/MainThreadQueue.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace {

struct HookEntry {
  int id;
  FramePhase phase;
  Engine::Hook hook;
};

struct HookList {
  std::vector<HookEntry> entries;
  std::vector<HookEntry> added;  // added during a walk, joined after it
  std::vector<int> removed;      // removed during a walk, dropped after it
  int nextId = 1;
  // A depth rather than a flag: if a hook starts another walk, changes wait until the outermost
  // one has finished.
  int walking = 0;
};

HookList& Hooks() {
  static HookList hooks;
  return hooks;
}

void JoinHookChanges() {
  // Additions join before removals are applied, so a hook both added and removed during the same
  // walk is dropped too.
  auto& hooks = Hooks();
  for (auto& entry : hooks.added) hooks.entries.push_back(std::move(entry));
  hooks.added.clear();
  auto isRemoved = [&hooks](const HookEntry& entry) {
    return std::find(hooks.removed.begin(), hooks.removed.end(), entry.id) != hooks.removed.end();
  };
  std::erase_if(hooks.entries, isRemoved);
  hooks.removed.clear();
}

void RunHooks(FramePhase phase) {
  auto& hooks = Hooks();
  ++hooks.walking;
  const size_t count = hooks.entries.size();
  for (size_t i = 0; i < count; ++i) {
    // AddHook and RemoveHook leave entries alone during a walk, so this reference holds while the
    // hook runs. A hook removed in the walk can still be called until it ends.
    HookEntry& entry = hooks.entries[i];
    if (entry.phase != phase) continue;
    Scene::Guarded("Frame hook", [&entry] { entry.hook(); });
  }
  if (--hooks.walking == 0) JoinHookChanges();
}

// Leaves the frame even when something below throws.
struct FrameScope {
  // The parameter hides the member of the same name, but both refer to the same bool, so the
  // destructor clears what is set here.
  explicit FrameScope(bool& inFrame) : inFrame(inFrame) { inFrame = true; }
  ~FrameScope() { inFrame = false; }
  bool& inFrame;
};

}  // namespace

Engine& Engine::Instance() {
  static Engine engine;
  return engine;
}

void Engine::Step(float deltaSeconds) {
  FrameScope frame(inFrame);
  auto& scene = Scene::Current();
  // The frame's time is set first, before queued callbacks, hooks and updates run.
  Time::BeginFrame(deltaSeconds);
  MainThreadQueue::Drain();
  RunHooks(FramePhase::Input);
  scene.StartPending();
  scene.UpdateAll();
  RoutineScheduler::Instance().Tick();
  RunHooks(FramePhase::Tweens);
  // Loading comes before destruction, so objects the load queues for destruction can go in this
  // same frame, ahead of the Draw hooks.
  SceneManager::LoadPending();
  scene.DestroyPending();
  RunHooks(FramePhase::Draw);
}

int Engine::AddHook(FramePhase phase, Hook hook) {
  auto& hooks = Hooks();
  // Ids start at 1 and Reset does not restart them, so an id from before a Reset cannot remove a
  // newer hook.
  const int id = hooks.nextId++;
  (hooks.walking ? hooks.added : hooks.entries).push_back({id, phase, std::move(hook)});
  return id;
}

void Engine::RemoveHook(int id) {
  auto& hooks = Hooks();
  // An unknown id matches nothing and is forgotten at the next join.
  hooks.removed.push_back(id);
  if (!hooks.walking) JoinHookChanges();
}

void Engine::SetPaused(bool value) {
  if (paused == value) return;
  paused = value;
  for (auto& handle : Scene::Current().LiveComponents())
    if (Component* component = handle.Get())
      Scene::Guarded("OnApplicationPause", [component, value] { component->OnApplicationPause(value); });
}

void Engine::Shutdown() {
  auto& scene = Scene::Current();
  for (auto& handle : scene.LiveComponents())
    if (Component* component = handle.Get())
      Scene::Guarded("OnApplicationQuit", [component] { component->OnApplicationQuit(); });
  // Cleared only after the quit callbacks, which can still reach the scene's objects. The
  // scheduler follows because component destructors stop their routines.
  scene.Clear();
  RoutineScheduler::Instance().Clear();
}

// Unlike Shutdown, this sends no OnApplicationQuit.
void Engine::Reset() {
  Scene::Current().Clear();
  RoutineScheduler::Instance().Clear();
  auto& hooks = Hooks();
  hooks.entries.clear();
  hooks.added.clear();
  hooks.removed.clear();
  hooks.walking = 0;
  SceneManager::Clear();
  Time::Reset();
  inFrame = false;
  paused = false;
  quitRequested = false;
}
