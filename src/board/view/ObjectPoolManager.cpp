/*
 * Builds the board's four effect pools and routes spawns and returns to them by pool name. Create
 * registers the effect templates, adds the manager and then makes the pools; AddNewPool files a
 * pool in the _Pool map, which the other lookups and totals read. The map holds plain pointers
 * that are not deleted here, so a pool has to be taken out with RemovePool before it is destroyed.
 * A name with no pool gives null from Spawn and SpawnLocal and is passed over by the despawn
 * methods.
 */
#include "board/view/ObjectPoolManager.h"

#include "board/view/BubbleView.h"
#include "board/view/FxTap.h"
#include "board/view/OxigenView.h"
#include "board/view/ParticleUpgradeTree.h"
#include "board/view/Pool.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"

namespace {
// Create may run more than once in a process, so a template that is registered already is left as
// it is.
void RegisterEffectTemplates() {
  if (!Resources::HasTemplate(ObjectPoolManager::oxigenTemplate))
    Resources::RegisterTemplate(ObjectPoolManager::oxigenTemplate, &OxigenView::Build);
  if (!Resources::HasTemplate(ObjectPoolManager::bubbleTemplate))
    Resources::RegisterTemplate(ObjectPoolManager::bubbleTemplate, &BubbleView::Build);
  if (!Resources::HasTemplate(ObjectPoolManager::fxTapTemplate))
    Resources::RegisterTemplate(ObjectPoolManager::fxTapTemplate, &FxTap::Build);
  if (!Resources::HasTemplate(ObjectPoolManager::particleUpgradeTreeTemplate))
    Resources::RegisterTemplate(ObjectPoolManager::particleUpgradeTreeTemplate, &ParticleUpgradeTree::Build);
}

std::vector<PoolOptions> OneEntry(const char* path, int count) {
  std::vector<PoolOptions> options;
  // The factory keeps its own copy of the path, so it does not depend on the caller's pointer when
  // the pool calls it later.
  options.emplace_back(
      path, [path = std::string(path)](GameObject* parent) { return Resources::Instantiate(path, parent); }, count);
  return options;
}
}  // namespace

ObjectPoolManager* ObjectPoolManager::Create(GameObject* parent, int numbers, int bubbles) {
  RegisterEffectTemplates();
  GameObject* object = GameObject::Create("ObjectPoolManager", parent);
  object->Transform().Stretch();
  auto* manager = object->AddComponent<ObjectPoolManager>();
  // Numbers and bubbles stream all the time; a tap burst lasts a third of a second and upgrade
  // bursts come one at a time.
  Pool::Create(object, Bubble, OneEntry(bubbleTemplate, bubbles));
  Pool::Create(object, ParticleUpgradeTree, OneEntry(particleUpgradeTreeTemplate, 4));
  Pool::Create(object, Oxigen, OneEntry(oxigenTemplate, numbers));
  Pool::Create(object, FxTap, OneEntry(fxTapTemplate, 6));
  return manager;
}

void ObjectPoolManager::Awake() { BindInstance(this); }

void ObjectPoolManager::OnDestroy() { UnbindInstance(this); }

void ObjectPoolManager::AddNewPool(Pool* pool) {
  const std::string& name = pool->Name();
  auto found = _Pool.find(name);
  if (found != _Pool.end()) {
    // The first pool under a name stays. Adding that same pool again is harmless and silent; a
    // different one is logged and not stored.
    if (found->second != pool) Log::Error("A pool named {} exists already", name);
    return;
  }
  _Pool[name] = pool;
}

void ObjectPoolManager::RemovePool(Pool* pool) {
  auto found = _Pool.find(pool->Name());
  // The pointer is compared too: a pool that AddNewPool turned away must not remove the one that
  // holds its name.
  if (found != _Pool.end() && found->second == pool) _Pool.erase(found);
}

Pool* ObjectPoolManager::GetPool(const std::string& name) const {
  auto found = _Pool.find(name);
  return found == _Pool.end() ? nullptr : found->second;
}

namespace {
// Compares text, since the left side is a std::string. Names without a board template, such as
// Ball or Star, give an empty path.
const char* TemplateOf(const std::string& poolName) {
  if (poolName == ObjectPoolManager::Oxigen) return ObjectPoolManager::oxigenTemplate;
  if (poolName == ObjectPoolManager::Bubble) return ObjectPoolManager::bubbleTemplate;
  if (poolName == ObjectPoolManager::FxTap) return ObjectPoolManager::fxTapTemplate;
  if (poolName == ObjectPoolManager::ParticleUpgradeTree) return ObjectPoolManager::particleUpgradeTreeTemplate;
  return "";
}
}  // namespace

GameObject* ObjectPoolManager::Spawn(const std::string& poolName, Vec2 position) {
  Pool* pool = GetPool(poolName);
  if (!pool) {
    Log::Error("No pool named {}", poolName);
    return nullptr;
  }
  return pool->Spawn(TemplateOf(poolName), position);
}

GameObject* ObjectPoolManager::SpawnLocal(const std::string& poolName, Vec2 localPosition, GameObject* parent) {
  Pool* pool = GetPool(poolName);
  if (!pool) {
    Log::Error("No pool named {}", poolName);
    return nullptr;
  }
  return pool->SpawnLocal(TemplateOf(poolName), localPosition, 0, parent);
}

void ObjectPoolManager::DeSpawn(const std::string& poolName, GameObject* object) {
  // A missing pool is not logged here, unlike in Spawn, and the object is left untouched.
  if (Pool* pool = GetPool(poolName)) pool->DeSpawn(object);
}

void ObjectPoolManager::DeSpawnAllButIgnoreParticle() {
  for (auto& [name, pool] : _Pool)
    if (name != BallParticle && name != BallGlow) pool->DeActiveAll();
}

void ObjectPoolManager::DeSpawnBall() {
  if (Pool* pool = GetPool(Ball)) pool->DeActiveAll();
}

void ObjectPoolManager::DeSpawnStar() {
  if (Pool* pool = GetPool(Star)) pool->DeActiveAll();
}

size_t ObjectPoolManager::TotalPooledObjects() const {
  size_t total = 0;
  for (auto& [name, pool] : _Pool) total += pool->TotalCount();
  return total;
}

int ObjectPoolManager::CreatedOnDemand() const {
  int total = 0;
  for (auto& [name, pool] : _Pool) total += pool->CreatedOnDemand();
  return total;
}
