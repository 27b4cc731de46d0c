#pragma once
// Counts every heap allocation of the process (malloc and everything built on it: operator new,
// SDL's own buffers), so a stretch of frames can be checked for allocations.
#include <cstdint>

namespace CountingAllocator {
uint64_t Allocations();
}
