/*
 * A one-slot request guarded by `mutex` links the callers to a single worker: Flush fills the
 * slot, Run empties it and commits, and Wait sleeps on `ended` until slot and worker are both
 * idle.
 */
#include "platform/prefs/BackgroundFlusher.h"

#include <utility>

BackgroundFlusher::BackgroundFlusher(Preferences& store) : store(store), worker([this] { Run(); }) {}

BackgroundFlusher::~BackgroundFlusher() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  worker.join();
}

void BackgroundFlusher::Flush(Preferences::Durability durability) {
  store.MarkPrepared();
  {
    std::lock_guard lock(mutex);
    // A pending Full is not lowered by a later Normal: Full then Normal commits once, as Full.
    // With nothing pending, the value left from the last flush is overwritten.
    if (!requested || durability == Preferences::Durability::Full) requestedDurability = durability;
    requested = true;
  }
  wake.notify_one();
}

bool BackgroundFlusher::Wait() {
  std::unique_lock lock(mutex);
  ended.wait(lock, [this] { return !requested && !running; });
  return !std::exchange(failed, false);
}

bool BackgroundFlusher::Busy() const {
  std::lock_guard lock(mutex);
  return requested || running;
}

uint64_t BackgroundFlusher::DurableCommits() const {
  std::lock_guard lock(mutex);
  return durableCommits;
}

void BackgroundFlusher::Run() {
  std::unique_lock lock(mutex);
  while (true) {
    wake.wait(lock, [this] { return requested || stopping; });
    // Asked to end: the flush asked for last still runs first.
    if (!requested) return;
    const Preferences::Durability durability = requestedDurability;
    requested = false;
    running = true;
    // `running` is set before the lock goes, so Wait and Busy see no idle gap, and Flush can leave
    // its next request during the commit.
    lock.unlock();
    const bool committed = store.FlushPrepared(durability);
    lock.lock();
    running = false;
    if (!committed) failed = true;
    else if (durability == Preferences::Durability::Full) ++durableCommits;
    ended.notify_all();
  }
}
