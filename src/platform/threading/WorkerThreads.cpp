/*
 * Runs each piece of work on its own thread, with a shared finished flag that lets Start join
 * ended threads without waiting for running ones.
 */
#include "platform/threading/WorkerThreads.h"

void WorkerThreads::Start(std::function<void()> work) {
  JoinFinished();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([work = std::move(work), finished] {
    work();
    *finished = true;
  });
  std::lock_guard lock(mutex);
  workers.push_back({std::move(thread), std::move(finished)});
}

void WorkerThreads::JoinFinished() {
  std::lock_guard lock(mutex);
  std::erase_if(workers, [](Worker& worker) {
    if (!*worker.finished) return false;
    worker.thread.join();
    return true;
  });
}

void WorkerThreads::JoinAll() {
  std::vector<Worker> finishing;
  {
    // The lock covers only the swap; holding it while joining would block a worker that calls
    // Start.
    std::lock_guard lock(mutex);
    finishing.swap(workers);
  }
  for (Worker& worker : finishing)
    if (worker.thread.joinable()) worker.thread.join();
}
