#pragma once
// A notification handler with zero, one or two arguments: Callback<>, Callback<T>, Callback<T, U>.
// A handler is identified by its target and its function, so the same member function bound to
// the same object compares equal however often it is made:
//   Callback<double>(this, &CoinLabel::OnCoinChanged)
//   Callback<double>(this, [this](double coins) { ... })   // same lambda expression, same target
//   Callback<>(&FreeFunction)
// An empty Callback does nothing when called.
#include <array>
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
  Callback(T* target, void (T::*method)(Args...))
      : target(target), kind(typeid(method)), function([target, method](Args... args) { (target->*method)(args...); }) {
    StoreBytes(method);
  }

  template <class T>
  Callback(const T* target, void (T::*method)(Args...) const)
      : target(target), kind(typeid(method)), function([target, method](Args... args) { (target->*method)(args...); }) {
    StoreBytes(method);
  }

  Callback(void (*free)(Args...)) : kind(typeid(free)), function(free) {  // NOLINT: implicit on purpose
    StoreBytes(free);
  }

  // Any callable owned by `target`; identified by target and the callable's type.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> && !std::is_pointer_v<std::decay_t<F>>>>
  Callback(const void* target, F callable) : target(target), kind(typeid(F)), function(std::move(callable)) {}

  void operator()(Args... args) const {
    if (function) function(args...);
  }
  explicit operator bool() const { return static_cast<bool>(function); }
  const void* Target() const { return target; }

  bool operator==(const Callback& other) const {
    return target == other.target && kind == other.kind && byteCount == other.byteCount &&
           std::memcmp(bytes.data(), other.bytes.data(), byteCount) == 0;
  }

 private:
  struct Empty {};

  template <class P>
  void StoreBytes(const P& pointer) {
    static_assert(sizeof(P) <= sizeof(bytes));
    std::memcpy(bytes.data(), &pointer, sizeof(P));
    byteCount = sizeof(P);
  }

  const void* target = nullptr;
  std::type_index kind = typeid(Empty);
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};
  size_t byteCount = 0;
  Function function;
};
