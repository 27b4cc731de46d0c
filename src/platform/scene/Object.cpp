#include "platform/scene/Object.h"

#include <vector>

namespace {

// One registry for every object; slots are reused, generations only rise.
struct SlotRegistry {
  struct Entry {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Entry> entries;
  std::vector<uint32_t> freeSlots;
};

SlotRegistry& Registry() {
  // Never destroyed: objects alive at exit may still unregister after static destruction.
  static auto* registry = new SlotRegistry();
  return *registry;
}

}  // namespace

Object::Object() {
  auto& registry = Registry();
  if (!registry.freeSlots.empty()) {
    slot = registry.freeSlots.back();
    registry.freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(registry.entries.size());
    registry.entries.emplace_back();
  }
  auto& entry = registry.entries[slot];
  entry.object = this;
  generation = entry.generation;
}

Object::~Object() {
  auto& registry = Registry();
  auto& entry = registry.entries[slot];
  entry.object = nullptr;
  ++entry.generation;
  registry.freeSlots.push_back(slot);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  const auto& entries = Registry().entries;
  if (slot >= entries.size()) return nullptr;
  const auto& entry = entries[slot];
  return entry.generation == generation ? entry.object : nullptr;
}
