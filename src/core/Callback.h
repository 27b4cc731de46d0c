#pragma once
// A notification handler with zero, one or two arguments: Callback<>, Callback<T>, Callback<T, U>.
// A handler is identified by its target and its function, so the same member function bound to
// the same object compares equal however often it is made:
//   Callback<double>(this, &CoinLabel::OnCoinChanged)
//   Callback<double>(this, [this](double coins) { ... })   // same lambda expression, same target
//   Callback<>(&FreeFunction)
// An empty Callback does nothing when called. Member and free functions are called through a
// plain function pointer (making one allocates nothing); other callables are kept in a
// std::function.
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <utility>

template <class... Args>
class Callback {
  static_assert(sizeof...(Args) <= 2, "handlers take at most two arguments");

 public:
  using Function = std::function<void(Args...)>;

  Callback() = default;

  template <class T>
  Callback(T* target, void (T::*method)(Args...)) : target(target), kind(typeid(method)) {
    StoreBytes(method);
    invoke = [](const Callback& self, Args... args) {
      auto* object = static_cast<T*>(const_cast<void*>(self.target));
      (object->*self.template Stored<void (T::*)(Args...)>())(args...);
    };
  }

  template <class T>
  Callback(const T* target, void (T::*method)(Args...) const) : target(target), kind(typeid(method)) {
    StoreBytes(method);
    invoke = [](const Callback& self, Args... args) {
      auto* object = static_cast<const T*>(self.target);
      (object->*self.template Stored<void (T::*)(Args...) const>())(args...);
    };
  }

  Callback(void (*free)(Args...)) : kind(typeid(free)) {  // NOLINT: implicit on purpose
    StoreBytes(free);
    if (free) invoke = [](const Callback& self, Args... args) { self.template Stored<void (*)(Args...)>()(args...); };
  }

  // Any callable owned by `target`; identified by target and the callable's type.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> && !std::is_pointer_v<std::decay_t<F>>>>
  Callback(const void* target, F callable) : target(target), kind(typeid(F)), function(std::move(callable)) {
    if (function) invoke = [](const Callback& self, Args... args) { self.function(args...); };
  }

  void operator()(Args... args) const {
    if (invoke) invoke(*this, args...);
  }
  explicit operator bool() const { return invoke != nullptr; }
  const void* Target() const { return target; }

  bool operator==(const Callback& other) const {
    return target == other.target && kind == other.kind && byteCount == other.byteCount &&
           std::memcmp(bytes.data(), other.bytes.data(), byteCount) == 0;
  }
  // Agrees with ==: equal handlers hash alike.
  size_t Hash() const {
    size_t hash = std::hash<const void*>()(target) ^ (kind.hash_code() * 0x9E3779B97F4A7C15ull);
    for (size_t i = 0; i < byteCount; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    return hash;
  }

 private:
  struct Empty {};
  using Invoke = void (*)(const Callback&, Args...);

  template <class P>
  void StoreBytes(const P& pointer) {
    static_assert(sizeof(P) <= sizeof(bytes));
    std::memcpy(bytes.data(), &pointer, sizeof(P));
    byteCount = sizeof(P);
  }
  template <class P>
  P Stored() const {
    P pointer;
    std::memcpy(&pointer, bytes.data(), sizeof(P));
    return pointer;
  }

  const void* target = nullptr;
  std::type_index kind = typeid(Empty);
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};
  size_t byteCount = 0;
  Invoke invoke = nullptr;
  Function function;
};
