#pragma once
// A trip to the background announced by the system. Phones may announce it from a thread of
// their own, where no game code may run: the announcement only raises this request, and the main
// thread takes it in its next frame and pauses there.
#include <atomic>

class BackgroundRequest {
 public:
  // Any thread.
  void Raise() { raised.store(true, std::memory_order_release); }
  // Main thread: true once for any number of raises since the last take.
  bool Take() { return raised.exchange(false, std::memory_order_acq_rel); }

 private:
  std::atomic<bool> raised{false};
};
