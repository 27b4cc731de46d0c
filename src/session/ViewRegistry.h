#pragma once
// The screen-wide pieces of a game session, by type: the scene singletons of the screen (the
// menu, the tab bar, the board view, ...) bind themselves while they live, and the tables that
// connect one screen to another (board hooks, menu controls, tutorial gate) are owned here, so
// they go when the session goes. Knows no view type: everything is kept by type identity.
#include <memory>
#include <typeindex>
#include <unordered_map>

class ViewRegistry {
 public:
  ViewRegistry() = default;
  ViewRegistry(const ViewRegistry&) = delete;
  ViewRegistry& operator=(const ViewRegistry&) = delete;

  // A scene singleton: bound while it lives, unbound by itself when destroyed.
  template <class T>
  void Bind(T* view) {
    bound[typeid(T)] = view;
  }
  template <class T>
  void Unbind(const T* view) {
    auto found = bound.find(typeid(T));
    if (found != bound.end() && found->second == view) bound.erase(found);
  }
  template <class T>
  T* Get() const {
    auto found = bound.find(typeid(T));
    return found == bound.end() ? nullptr : static_cast<T*>(found->second);
  }

  // A table owned by the session, made with its defaults on first use.
  template <class T>
  T& Own() {
    auto found = owned.find(typeid(T));
    if (found == owned.end()) {
      found = owned.emplace(typeid(T), std::shared_ptr<void>(std::make_shared<T>())).first;
    }
    return *static_cast<T*>(found->second.get());
  }

  // Drops every table and binding (the session ends).
  void Clear() {
    owned.clear();
    bound.clear();
  }

 private:
  std::unordered_map<std::type_index, void*> bound;
  std::unordered_map<std::type_index, std::shared_ptr<void>> owned;
};
