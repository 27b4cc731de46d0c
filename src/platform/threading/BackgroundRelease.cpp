#include "platform/threading/BackgroundRelease.h"

#include "platform/threading/WorkerThreads.h"

namespace {
// Set when the threads below are gone, at the end of the process; a plain flag outlives them.
bool ending = false;

struct Releasers {
  WorkerThreads threads;
  ~Releasers() {
    threads.JoinAll();
    ending = true;
  }
};

Releasers* Running() {
  static Releasers releasers;
  return ending ? nullptr : &releasers;
}
}  // namespace

void BackgroundRelease::Start(std::function<void()> release) {
  if (Releasers* releasers = Running()) releasers->threads.Start(std::move(release));
  else release();
}

void BackgroundRelease::Wait() {
  if (Releasers* releasers = Running()) releasers->threads.JoinAll();
}
