/*
 * Passes work from other threads to the one that calls Drain, through a mutex-guarded vector that
 * Post appends to and Drain takes whole.
 */
#include "platform/scene/MainThreadQueue.h"

#include "platform/log/Log.h"

std::mutex& MainThreadQueue::Mutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<std::function<void()>>& MainThreadQueue::Queue() {
  static std::vector<std::function<void()>> queue;
  return queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(Mutex());
  Queue().push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(Mutex());
    // Swapping under the lock and running outside it lets work call Post without deadlocking on
    // the non-recursive mutex.
    batch.swap(Queue());
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& error) {
      Log::Error("Main-thread work failed: {}", error.what());
    }
  }
}

size_t MainThreadQueue::Pending() {
  std::lock_guard lock(Mutex());
  return Queue().size();
}
