/*
 * Groups several PoolOptions entries under one scene object and passes each request to the entry
 * concerned. Create parks the entries in a static list, and Awake takes them over, registers the
 * pool with the manager and has each entry build its instances. Spawning picks the entry by
 * template name, while returning an object asks the entries in turn which of them handed it out.
 */
#include "board/view/Pool.h"

#include "board/view/ObjectPoolManager.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace {
// The entries travel to the component before it wakes, since it fills itself when created.
std::vector<PoolOptions>& PendingOptions() {
  static std::vector<PoolOptions> pending;
  return pending;
}
}  // namespace

Pool* Pool::Create(GameObject* parent, const std::string& name, std::vector<PoolOptions> options) {
  GameObject* object = GameObject::Create(name, parent);
  object->Transform().Stretch();
  // Must come before AddComponent, because Awake reads the list while the component is being
  // added.
  PendingOptions() = std::move(options);
  return object->AddComponent<Pool>();
}

void Pool::Awake() {
  _PoolOptions = std::move(PendingOptions());
  // A moved-from vector has no guaranteed content; clearing it keeps these entries from reaching
  // the next pool.
  PendingOptions().clear();
  // Without a manager the pool still fills itself, but it is not registered.
  if (ObjectPoolManager::Instance()) ObjectPoolManager::Instance()->AddNewPool(this);
  else Log::Error("Pool {} created before the pool manager", Name());
  for (PoolOptions& entry : _PoolOptions) entry.Init(&Owner());
}

void Pool::OnDestroy() {
  if (ObjectPoolManager::Instance()) ObjectPoolManager::Instance()->RemovePool(this);
}

const std::string& Pool::Name() const { return Owner().Name(); }

// The whole template name must match, including any path before a slash. With duplicate names the
// first entry wins.
PoolOptions* Pool::Entry(std::string_view templateName) {
  for (PoolOptions& entry : _PoolOptions)
    if (entry.templateName == templateName) return &entry;
  return nullptr;
}

GameObject* Pool::Spawn(std::string_view templateName, Vec2 position, float rotation) {
  PoolOptions* entry = Entry(templateName);
  if (!entry) {
    Log::Error("Gameobject does not exist in list Pool!");
    return nullptr;
  }
  return entry->Active(position, rotation);
}

GameObject* Pool::SpawnLocal(std::string_view templateName, Vec2 localPosition, float localRotation,
                             GameObject* parent) {
  PoolOptions* entry = Entry(templateName);
  if (!entry) {
    Log::Error("Gameobject does not exist in list Pool!");
    return nullptr;
  }
  return entry->ActiveLocal(localPosition, localRotation, parent);
}

// Null is ignored. An object returned twice is no longer in an active list, so the second call
// only logs the error.
void Pool::DeSpawn(GameObject* object) {
  if (!object) return;
  for (PoolOptions& entry : _PoolOptions)
    if (entry.Deactive(object)) return;
  Log::Error("Gameobject {} does not exist in active list!", object->Name());
}

void Pool::DeActiveAll() {
  for (auto it = _PoolOptions.rbegin(); it != _PoolOptions.rend(); ++it) it->DeactiveAll();
}

size_t Pool::TotalCount() const {
  size_t total = 0;
  for (const PoolOptions& entry : _PoolOptions) total += entry.TotalCount();
  return total;
}

size_t Pool::ActiveCount() const {
  size_t total = 0;
  for (const PoolOptions& entry : _PoolOptions) total += entry.ActiveCount();
  return total;
}

int Pool::CreatedOnDemand() const {
  int total = 0;
  for (const PoolOptions& entry : _PoolOptions) total += entry.CreatedOnDemand();
  return total;
}
