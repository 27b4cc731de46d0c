/*
 * Checks that an object handed over for background release is destroyed on another thread, and
 * that waiting returns only after that.
 */
#include "platform/threading/BackgroundRelease.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Notes the thread it is destroyed on.
struct Doomed {
  std::atomic<std::thread::id>* freedOn = nullptr;
  std::vector<int> payload = std::vector<int>(1000, 7);
  Doomed() = default;
  // Moving clears the source's pointer, so emptied shells destroyed on the calling thread report
  // nothing; only the last holder does.
  Doomed(Doomed&& other) noexcept : freedOn(std::exchange(other.freedOn, nullptr)), payload(std::move(other.payload)) {}
  ~Doomed() {
    if (freedOn) freedOn->store(std::this_thread::get_id());
  }
};

TEST(BackgroundReleaseTest, FreesOnAnotherThreadAndWaitReturnsOnceItIsFreed) {
  std::atomic<std::thread::id> freedOn{};
  Doomed doomed;
  doomed.freedOn = &freedOn;
  BackgroundRelease::Free(std::move(doomed));
  BackgroundRelease::Wait();
  EXPECT_NE(freedOn.load(), std::thread::id{}) << "freed by the time Wait returns";
  EXPECT_NE(freedOn.load(), std::this_thread::get_id());
}

}  // namespace
