/*
 * Replaces the C allocation functions and the global operator new and delete, raises a per-thread
 * counter on each request, and forwards to glibc. The operators call glibc's inner functions
 * directly instead of the malloc defined here, so one new counts once and not twice.
 */
#include "support/AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// glibc's own allocator, which the entry points below forward to.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
}

namespace {
// Plain zero-initialised thread storage: reading it allocates nothing, even inside malloc.
thread_local uint64_t allocations = 0;

void* Allocate(size_t size) {
  // Counted before the attempt, so a request that fails counts as well.
  ++allocations;
  // operator new must not return null for size 0, so one byte is asked for.
  if (void* block = __libc_malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}

void* AllocateAligned(size_t size, std::align_val_t alignment) {
  ++allocations;
  const auto align = static_cast<size_t>(alignment);
  // Rounds up to a multiple of the alignment for aligned_alloc: 20 bytes at 16 become 32. Size 0
  // stays 0 and takes one whole alignment instead.
  const size_t rounded = (size + align - 1) / align * align;
  if (void* block = std::aligned_alloc(align, rounded ? rounded : align)) return block;
  throw std::bad_alloc();
}
}  // namespace

uint64_t AllocationCounter::ThisThread() { return allocations; }

extern "C" {
void* malloc(size_t size) {
  ++allocations;
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  ++allocations;
  return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
  // One per call, even if the block stays where it is.
  ++allocations;
  return __libc_realloc(block, size);
}
void free(void* block) { __libc_free(block); }
}

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
// Reports failure by returning null instead of throwing.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return __libc_malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return __libc_malloc(size ? size : 1);
}
void* operator new(size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
// Plain and aligned blocks both come from glibc, so each form of delete can free them alike and
// ignore size and alignment.
void operator delete(void* block) noexcept { __libc_free(block); }
void operator delete[](void* block) noexcept { __libc_free(block); }
void operator delete(void* block, size_t) noexcept { __libc_free(block); }
void operator delete[](void* block, size_t) noexcept { __libc_free(block); }
void operator delete(void* block, std::align_val_t) noexcept { __libc_free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { __libc_free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { __libc_free(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { __libc_free(block); }
