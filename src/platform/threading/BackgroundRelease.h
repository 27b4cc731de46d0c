#pragma once
// Frees large structures of plain data on a worker thread, so that dropping tens of thousands of
// small blocks does not hold up the main thread. What is handed over must be reachable from
// nothing else, and its destructors must touch nothing but its own memory. Releases still running
// are waited for by Wait and before the process ends; once it is ending, a release frees at once.
#include <functional>
#include <memory>
#include <utility>

class BackgroundRelease {
 public:
  template <class T>
  static void Free(T doomed) {
    auto held = std::make_shared<T>(std::move(doomed));
    Start([held = std::move(held)]() mutable { held.reset(); });
  }
  static void Wait();

 private:
  static void Start(std::function<void()> release);
};
