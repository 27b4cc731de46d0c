#pragma once
// Counts the heap allocations of the calling thread: every operator new and every malloc, calloc
// and realloc, so that SDL's own allocations (it is C) count as well as the game's. Linking the
// library replaces the global operator new and delete and the C allocator's entry points of the
// binary, so link it only into a test binary of its own:
//   target_link_libraries(my_allocation_tests PRIVATE oxygrove_allocation_counter)
//   AllocationScope scope;  ...  EXPECT_EQ(scope.Count(), 0u);
#include <cstdint>

namespace AllocationCounter {
// Allocations made by this thread since it started.
uint64_t ThisThread();
}  // namespace AllocationCounter

// Allocations of this thread from its making on.
class AllocationScope {
 public:
  AllocationScope() : start(AllocationCounter::ThisThread()) {}
  uint64_t Count() const { return AllocationCounter::ThisThread() - start; }

 private:
  uint64_t start;
};
