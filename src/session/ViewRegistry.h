#pragma once
// The screen-wide pieces of a game session, by type: the scene singletons of the screen (the
// menu, the tab bar, the board view, ...) bind themselves while they live, and the tables that
// connect one screen to another (board hooks, menu controls, tutorial gate) are owned here, so
// they go when the session goes. Knows no view type: each type is given a slot number the first
// time it is asked for, so a look-up is an index, not a search (views ask every frame).
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

class ViewRegistry {
 public:
  ViewRegistry() = default;
  ViewRegistry(const ViewRegistry&) = delete;
  ViewRegistry& operator=(const ViewRegistry&) = delete;

  // A scene singleton: bound while it lives, unbound by itself when destroyed.
  template <class T>
  void Bind(T* view) {
    SlotIn(bound, Slot<T>()) = view;
  }
  template <class T>
  void Unbind(const T* view) {
    const size_t slot = Slot<T>();
    if (slot < bound.size() && bound[slot] == view) bound[slot] = nullptr;
  }
  template <class T>
  T* Get() const {
    const size_t slot = Slot<T>();
    return slot < bound.size() ? static_cast<T*>(bound[slot]) : nullptr;
  }

  // A table owned by the session, made with its defaults on first use.
  template <class T>
  T& Own() {
    std::shared_ptr<void>& table = SlotIn(owned, Slot<T>());
    if (!table) table = std::make_shared<T>();
    return *static_cast<T*>(table.get());
  }

  // Drops every table and binding (the session ends).
  void Clear() {
    owned.clear();
    bound.clear();
  }

 private:
  static size_t NextSlot() {
    static std::atomic<size_t> next{0};
    return next++;
  }
  template <class T>
  static size_t Slot() {
    static const size_t slot = NextSlot();
    return slot;
  }
  template <class Item>
  static Item& SlotIn(std::vector<Item>& items, size_t slot) {
    if (items.size() <= slot) items.resize(slot + 1);
    return items[slot];
  }

  std::vector<void*> bound;
  std::vector<std::shared_ptr<void>> owned;
};
