/*
 * Keeps scene builders by name and turns a load request into destroying the old roots and running
 * the new scene's builder. LoadScene builds at once, or, inside a frame or a running build, stores
 * the name for LoadPending. Both paths go through BuildScene and share one registry, created on
 * first use.
 */
#include "platform/scene/SceneManager.h"

#include <map>
#include <optional>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

struct SceneRegistry {
  std::map<std::string, SceneManager::Builder, std::less<>> builders;
  std::string activeName;
  std::optional<std::string> pendingLoad;
  bool loading = false;
};

SceneRegistry& Registry() {
  static SceneRegistry registry;
  return registry;
}

void BuildScene(const std::string& name) {
  auto& registry = Registry();
  // Set before the old roots go, so a LoadScene called from their OnDestroy is stored instead of
  // starting a nested build.
  registry.loading = true;
  Scene::Current().DestroyRoots(false);
  registry.activeName = name;
  Log::Info("Scene \"{}\" loaded", name);
  // Copied: a builder may register scenes.
  SceneManager::Builder build = registry.builders[name];
  // Guarded stops an exception from the builder here, so loading is still cleared and later loads
  // do not stay pending.
  Scene::Guarded("Scene build", [&build] { build(); });
  registry.loading = false;
}

}  // namespace

void SceneManager::Register(std::string name, Builder build) {
  Registry().builders[std::move(name)] = std::move(build);
}

bool SceneManager::IsRegistered(const std::string& name) { return Registry().builders.contains(name); }

void SceneManager::LoadScene(const std::string& name) {
  auto& registry = Registry();
  if (!IsRegistered(name)) {
    Log::Error("Unknown scene \"{}\"", name);
    return;
  }
  if (Engine::Instance().InFrame() || registry.loading) {
    // There is one slot: a later request replaces the one still waiting.
    registry.pendingLoad = name;
    return;
  }
  BuildScene(name);
  LoadPending();  // a builder that asked for another scene
}

void SceneManager::LoadPending() {
  auto& registry = Registry();
  // Bounded: scenes that keep asking for each other would otherwise never end the frame.
  for (int loads = 0; registry.pendingLoad && loads < 16; ++loads) {
    std::string name = std::move(*registry.pendingLoad);
    // Emptied before the build, so a request made by the builder survives for the next pass.
    registry.pendingLoad.reset();
    BuildScene(name);
  }
}

const std::string& SceneManager::ActiveSceneName() { return Registry().activeName; }

std::vector<GameObject*> SceneManager::Roots() { return Scene::Current().Roots(); }

void SceneManager::Clear() {
  auto& registry = Registry();
  registry.builders.clear();
  registry.activeName.clear();
  registry.pendingLoad.reset();
  registry.loading = false;
}
