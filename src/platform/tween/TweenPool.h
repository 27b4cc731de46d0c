#pragma once
// Memory for tweens, reused: a tween made for every tap (a bounce, a floating number) takes a
// block an earlier one gave back instead of going to the heap. Blocks are kept by size in free
// lists; large ones go to the heap as usual. Tweens are made with MakePooled, which keeps the
// shared pointer the factory returns.
#include <cstddef>
#include <memory>
#include <utility>

class TweenPool {
 public:
  static void* Take(size_t bytes);
  static void Give(void* block, size_t bytes);
  // Blocks made so far and blocks waiting for reuse (a measure for tests).
  static size_t BlocksMade();
  static size_t BlocksFree();
};

template <class T>
struct TweenAllocator {
  using value_type = T;
  TweenAllocator() = default;
  template <class U>
  TweenAllocator(const TweenAllocator<U>&) {}  // NOLINT: allocators convert
  T* allocate(size_t count) { return static_cast<T*>(TweenPool::Take(count * sizeof(T))); }
  void deallocate(T* block, size_t count) { TweenPool::Give(block, count * sizeof(T)); }
  template <class U>
  bool operator==(const TweenAllocator<U>&) const {
    return true;
  }
};

template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
  return std::allocate_shared<T>(TweenAllocator<T>(), std::forward<Args>(args)...);
}
