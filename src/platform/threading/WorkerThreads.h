#pragma once
// Threads for one owner's background work (a network load, a download). Threads that have ended
// are joined when the next one starts, so a long run does not pile them up; JoinAll waits for
// the rest. Work that reports back does so through the main-thread queue.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class WorkerThreads {
 public:
  WorkerThreads() = default;
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;
  ~WorkerThreads() { JoinAll(); }

  void Start(std::function<void()> work);
  void JoinAll();

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  void JoinFinished();

  std::mutex mutex;
  std::vector<Worker> workers;
};
