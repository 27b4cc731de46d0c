#pragma once
// A weak reference to a GameObject or Component: reads null once its target is destroyed.
#include <cstdint>

#include "platform/scene/Object.h"

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) {  // NOLINT: implicit on purpose, handles are taken from plain pointers
    if (target) {
      slot = target->SlotIndex();
      generation = target->Generation();
    }
  }

  T* Get() const { return static_cast<T*>(Object::Resolve(slot, generation)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return slot == other.slot && generation == other.generation; }
  void Reset() { *this = Handle(); }

 private:
  uint32_t slot = UINT32_MAX;
  uint32_t generation = 0;
};
