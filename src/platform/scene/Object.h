#pragma once
// Base of everything a weak handle can point at (game objects and components). Each live object
// holds a slot in one registry; a slot's generation rises when its object dies, so a handle to a
// dead object reads null even after the slot is reused.
#include <cstdint>

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t SlotIndex() const { return slot; }
  uint32_t Generation() const { return generation; }

  // The live object in `slot` with this generation, or null.
  static Object* Resolve(uint32_t slot, uint32_t generation);

 private:
  uint32_t slot;
  uint32_t generation;
};
