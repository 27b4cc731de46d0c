#pragma once
// The CPU time the calling thread has used: what a frame or a pass costs the game's own thread,
// whatever else the machine runs meanwhile.
#include <time.h>

inline double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
