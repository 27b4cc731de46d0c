// A writer process is killed with SIGKILL at random moments while it writes and flushes; every
// reopen must find one whole flushed state, never a mix and never an older one.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/prefs/PrefsTestFolder.h"
#include "platform/prefs/SqlitePreferences.h"

namespace {

constexpr int KeyCount = 50;
constexpr size_t FillerSize = 256 * 1024;

std::string KeyName(int index) { return "key" + std::to_string(index); }

std::string LargeValue(int32_t counter) {
  std::string mark = std::to_string(counter);
  return mark + ":" + std::string(FillerSize, static_cast<char>('a' + counter % 26)) + ":" + mark;
}

// Runs in the child until it is killed. Reports each counter once its flush has returned.
[[noreturn]] void WriteUntilKilled(const std::string& folder, int reportPipe) {
  auto store = SqlitePreferences::Open(folder);
  if (!store) _exit(3);
  int32_t counter = store->GetInt("counter");
  for (;;) {
    ++counter;
    // Every few rounds the whole store is cleared and rewritten in the same flush.
    if (counter % 5 == 0) store->DeleteAll();
    for (int i = 0; i < KeyCount; ++i) store->SetInt(KeyName(i), counter);
    store->SetFloat("asFloat", static_cast<float>(counter));
    store->SetString("large", LargeValue(counter));
    store->SetInt("counter", counter);
    auto durability = counter % 2 ? Preferences::Durability::Full : Preferences::Durability::Normal;
    if (!store->Flush(durability)) _exit(4);
    if (write(reportPipe, &counter, sizeof counter) != sizeof counter) _exit(5);
  }
}

// The last counter the child reported before it died (`previous` when it reported none).
int32_t LastReported(int readEnd, int32_t previous) {
  int32_t counter = 0;
  while (read(readEnd, &counter, sizeof counter) == sizeof counter) previous = counter;
  return previous;
}

void ExpectWholeState(const SqlitePreferences& store, int32_t counter) {
  if (counter == 0) {
    EXPECT_FALSE(store.HasKey(KeyName(0)));
    return;
  }
  for (int i = 0; i < KeyCount; ++i) ASSERT_EQ(store.GetInt(KeyName(i), -1), counter) << KeyName(i);
  EXPECT_EQ(store.GetFloat("asFloat", -1), static_cast<float>(counter));
  EXPECT_EQ(store.GetString("large"), LargeValue(counter));
}

TEST(SqlitePreferencesKillTest, EveryReopenFindsTheLastFlushedStateWhole) {
  PrefsTestFolder folder;
  {
    auto store = SqlitePreferences::Open(folder.Path());
    ASSERT_NE(store, nullptr);
  }
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> killAfterMicroseconds(0, 40'000);
  int32_t reported = 0;
  int32_t seen = 0;
  int committedButUnreported = 0;

  constexpr int Rounds = 40;
  for (int round = 0; round < Rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      WriteUntilKilled(folder.Path(), pipeEnds[1]);
    }
    close(pipeEnds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
    reported = LastReported(pipeEnds[0], reported);
    close(pipeEnds[0]);

    auto store = SqlitePreferences::Open(folder.Path());
    ASSERT_NE(store, nullptr);
    int32_t counter = store->GetInt("counter");
    // The flush that was reported is on disk; the one under way may have committed too.
    ASSERT_GE(counter, reported);
    ASSERT_LE(counter, reported + 1);
    ASSERT_GE(counter, seen);
    if (counter == reported + 1) ++committedButUnreported;
    ExpectWholeState(*store, counter);
    reported = seen = counter;
  }
  EXPECT_TRUE(folder.Names("prefs.sqlite3.corrupt-").empty());
  EXPECT_GT(seen, 0);
  RecordProperty("flushes", seen);
  RecordProperty("committedButUnreported", committedButUnreported);
}

}  // namespace
