#pragma once
// Work posted from other threads (network completions, ad callbacks) runs on the main thread
// when the next frame drains the queue.
#include <functional>
#include <mutex>
#include <vector>

class MainThreadQueue {
 public:
  static void Post(std::function<void()> work);
  // Runs everything posted before the call; work posted while draining waits for the next drain.
  static void Drain();
  static size_t Pending();

 private:
  static std::mutex& Mutex();
  static std::vector<std::function<void()>>& Queue();
};
