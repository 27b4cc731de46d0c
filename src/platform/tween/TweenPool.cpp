/*
 * Hands out and takes back memory in 16-byte size classes, one free list per class behind a single
 * mutex. Take pops a block or makes one, Give pushes it back, and pooled blocks are not returned
 * to the heap.
 */
#include "platform/tween/TweenPool.h"

#include <array>
#include <mutex>
#include <new>

namespace {

constexpr size_t Granule = 16;
constexpr size_t ClassCount = 64;  // blocks up to 1 KiB are pooled

struct FreeBlock {
  // Stored in the free block's own memory; the smallest class, 16 bytes, has room for it.
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;  // a tween's last owner may let go of it on another thread
  std::array<FreeBlock*, ClassCount> free{};
  size_t made = 0;
  size_t waiting = 0;
};

Pool& Blocks() {
  static auto* pool = new Pool();  // never destroyed: tweens may outlive static destruction
  return *pool;
}

// Rounds up: 40 bytes fall in class 3, blocks of 48.
size_t ClassOf(size_t bytes) { return (bytes + Granule - 1) / Granule; }

}  // namespace

void* TweenPool::Take(size_t bytes) {
  const size_t sizeClass = ClassOf(bytes);
  // Class 63, 1008 bytes, is the largest pooled. Give repeats this test, so it needs the same byte
  // count.
  if (sizeClass == 0 || sizeClass >= ClassCount) return ::operator new(bytes);
  Pool& pool = Blocks();
  {
    std::lock_guard lock(pool.mutex);
    if (FreeBlock* block = pool.free[sizeClass]) {
      pool.free[sizeClass] = block->next;
      --pool.waiting;
      return block;
    }
    ++pool.made;
  }
  return ::operator new(sizeClass* Granule);
}

void TweenPool::Give(void* block, size_t bytes) {
  if (!block) return;
  const size_t sizeClass = ClassOf(bytes);
  if (sizeClass == 0 || sizeClass >= ClassCount) {
    ::operator delete(block);
    return;
  }
  Pool& pool = Blocks();
  std::lock_guard lock(pool.mutex);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = pool.free[sizeClass];
  pool.free[sizeClass] = freed;
  ++pool.waiting;
}

size_t TweenPool::BlocksMade() {
  std::lock_guard lock(Blocks().mutex);
  return Blocks().made;
}

size_t TweenPool::BlocksFree() {
  std::lock_guard lock(Blocks().mutex);
  return Blocks().waiting;
}
