#pragma once
// Commits the preferences store on a worker thread, so that a large commit does not hold up the
// frame. The calling thread marks the moment to commit (Preferences::MarkPrepared: its writes
// are whole then) and the worker commits it with FlushPrepared, which commits that moment or a
// later marked one. Flushes asked for while one runs are served together by the next, at the
// strongest durability asked for.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/prefs/Preferences.h"

class BackgroundFlusher {
 public:
  // Flushes `store`, which must outlive the flusher.
  explicit BackgroundFlusher(Preferences& store);
  // Ends after the flushes asked for so far.
  ~BackgroundFlusher();
  BackgroundFlusher(const BackgroundFlusher&) = delete;
  BackgroundFlusher& operator=(const BackgroundFlusher&) = delete;

  // Marks the store on the calling thread and commits that moment on the worker.
  void Flush(Preferences::Durability durability);
  // Waits until every flush asked for so far has ended. True when all that ended since the last
  // wait committed (a failed one leaves its changes pending in the store, for the next flush).
  bool Wait();
  // Whether a flush is asked for or running.
  bool Busy() const;
  // The number of durable (Full) flushes that have committed so far.
  uint64_t DurableCommits() const;

 private:
  void Run();

  Preferences& store;
  mutable std::mutex mutex;
  std::condition_variable wake;   // a flush is asked for, or the flusher ends
  std::condition_variable ended;  // a flush ended
  bool requested = false;
  Preferences::Durability requestedDurability = Preferences::Durability::Normal;
  bool running = false;
  bool failed = false;
  bool stopping = false;
  uint64_t durableCommits = 0;
  std::thread worker;  // last: starts once the state above is made
};
