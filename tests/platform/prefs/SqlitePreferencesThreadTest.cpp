// A phone's pause flushes the store from another thread while the main thread writes: every flush
// must commit the state after some prefix of the writes, and no write may be lost.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/prefs/PrefsTestFolder.h"
#include "platform/prefs/SqlitePreferences.h"

namespace {

using Rows = std::map<std::string, std::string>;
// What a check finds wrong with the rows on disk; empty when they are sound.
using RowsCheck = std::function<std::string(const Rows&)>;

std::string ItemKey(int index) {
  std::string digits = std::to_string(index);
  return "item" + std::string(5 - digits.size(), '0') + digits;  // sorts like the numbers
}

constexpr std::string_view IntRowStart = "int|integer|";
std::string IntRow(int value) { return std::string(IntRowStart) + std::to_string(value); }
// The value of an int row; -1 for any other row.
int IntIn(const std::string& row) {
  return row.starts_with(IntRowStart) ? std::stoi(row.substr(IntRowStart.size())) : -1;
}

// Empty when `rows` holds exactly item 0..n-1 (for some n), each with the value `valueOf(index)`.
std::string ItemPrefixProblem(const Rows& rows, const std::function<int(int)>& valueOf) {
  int index = 0;
  for (const auto& [key, row] : rows) {
    if (key != ItemKey(index)) return "found " + key + " where " + ItemKey(index) + " was due";
    if (row != IntRow(valueOf(index))) return key + " holds " + row;
    ++index;
  }
  return {};
}

struct FlushRun {
  int flushes = 0;
  std::vector<std::string> problems;
};

// The writes of a test; `awaitAFlush` returns once the other thread has flushed again, so the
// writes keep landing among flushes however fast the disk is.
using Writes = std::function<void(const std::function<void()>& awaitAFlush)>;

// Flushes on a second thread, alternating Full and Normal, for as long as `write` runs on this
// one, and checks what another connection reads from the file after every flush.
FlushRun FlushWhileWriting(SqlitePreferences& store, const Writes& write, const RowsCheck& check) {
  FlushRun run;
  std::atomic<bool> writing{true};
  std::atomic<int> flushes{0};
  std::thread flusher([&] {
    while (writing) {
      const auto durability = flushes % 2 == 0 ? Preferences::Durability::Full : Preferences::Durability::Normal;
      if (!store.Flush(durability)) run.problems.push_back("a flush failed");
      ++flushes;
      std::string problem = check(PrefsTestFolder::RawRows(store.FilePath()));
      if (!problem.empty()) run.problems.push_back("after flush " + std::to_string(flushes) + ": " + problem);
    }
  });
  write([&] {
    const int seen = flushes;
    while (flushes == seen) std::this_thread::yield();
  });
  writing = false;
  flusher.join();
  run.flushes = flushes;
  return run;
}

// Holds the file's write lock through a second connection, as another writer would: a flush that
// has taken its copy of the changes then waits at the disk until the lock is released.
class WriteLock {
 public:
  explicit WriteLock(const std::string& file) {
    held = sqlite3_open(file.c_str(), &database) == SQLITE_OK &&
           sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~WriteLock() { Release(); }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

  bool Held() const { return held; }
  void Release() {
    if (held) sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    held = false;
    sqlite3_close(database);
    database = nullptr;
  }

 private:
  sqlite3* database = nullptr;
  bool held = false;
};

class SqlitePreferencesThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = SqlitePreferences::Open(folder.Path());
    ASSERT_NE(store, nullptr);
  }

  // The main thread's last writes reach the file with its own flush, and survive a reopen.
  void ExpectFinalState(const Rows& expected) {
    ASSERT_TRUE(store->Flush(Preferences::Durability::Full));
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(PrefsTestFolder::RawRows(folder.File()), expected);
    store.reset();
    auto reopened = SqlitePreferences::Open(folder.Path());
    ASSERT_NE(reopened, nullptr);
    for (const auto& [key, row] : expected) {
      EXPECT_EQ(IntRow(reopened->GetInt(key, -1)), row) << key;
    }
  }

  PrefsTestFolder folder;
  std::unique_ptr<SqlitePreferences> store;
};

// A flush from another thread commits the changes made before it began; the ones made while it
// waits at the disk neither wait for it nor get lost: they stay pending for the next flush.
TEST_F(SqlitePreferencesThreadTest, ChangesMadeWhileAFlushWaitsAtTheDiskStayPendingForTheNext) {
  struct Case {
    const char* name;
    std::function<void(Preferences&)> during;
    Rows final;
  };
  const Case cases[] = {
      {"writes and a delete",
       [](Preferences& store) {
         store.SetInt("b", 2);
         store.SetInt("c", 2);
         store.DeleteKey("a");
       },
       {{"b", IntRow(2)}, {"c", IntRow(2)}}},
      {"delete all, then a write",
       [](Preferences& store) {
         store.DeleteAll();
         store.SetInt("c", 2);
       },
       {{"c", IntRow(2)}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    PrefsTestFolder caseFolder;
    auto caseStore = SqlitePreferences::Open(caseFolder.Path());
    ASSERT_NE(caseStore, nullptr);
    caseStore->SetInt("a", 1);
    caseStore->SetInt("b", 1);
    const Rows before{{"a", IntRow(1)}, {"b", IntRow(1)}};

    WriteLock lock(caseFolder.File());
    ASSERT_TRUE(lock.Held());
    bool flushed = false;
    std::thread flusher([&] { flushed = caseStore->Flush(Preferences::Durability::Full); });
    // Long enough for the flush to take its copy and reach the lock; were it slower, the flush
    // would take these changes too, and the test would still hold.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    test.during(*caseStore);
    lock.Release();
    flusher.join();

    ASSERT_TRUE(flushed);
    const Rows afterFirst = PrefsTestFolder::RawRows(caseFolder.File());
    EXPECT_TRUE(afterFirst == before || afterFirst == test.final) << "a state the writes went through";
    ASSERT_TRUE(caseStore->Flush(Preferences::Durability::Full));
    EXPECT_EQ(PrefsTestFolder::RawRows(caseFolder.File()), test.final);
    EXPECT_FALSE(caseStore->HasPendingChanges());
  }
}

TEST_F(SqlitePreferencesThreadTest, ManyFlushesFromAnotherThreadCommitTheWritesInTheOrderMade) {
  constexpr int BurstCount = 100;
  constexpr int ItemsPerBurst = 40;
  constexpr int ItemCount = BurstCount * ItemsPerBurst;
  const FlushRun run = FlushWhileWriting(
      *store,
      [&](const auto& awaitAFlush) {
        for (int index = 0; index < ItemCount; ++index) {
          store->SetInt(ItemKey(index), index);
          if (index % ItemsPerBurst == ItemsPerBurst - 1) awaitAFlush();
        }
      },
      [](const Rows& rows) { return ItemPrefixProblem(rows, [](int index) { return index; }); });
  EXPECT_GE(run.flushes, BurstCount);
  EXPECT_EQ(run.problems, std::vector<std::string>{});

  Rows expected;
  for (int index = 0; index < ItemCount; ++index) expected[ItemKey(index)] = IntRow(index);
  ExpectFinalState(expected);
}

// Each round wipes the store and writes it again: a flush commits a round's prefix, never a mix of
// two rounds, and never the old rows a DeleteAll has wiped.
TEST_F(SqlitePreferencesThreadTest, ADeleteAllDuringFlushesFromAnotherThreadIsNeverCommittedHalfway) {
  constexpr int RoundCount = 200;
  constexpr int ItemsPerRound = 40;
  const FlushRun run = FlushWhileWriting(
      *store,
      [&](const auto& awaitAFlush) {
        for (int round = 0; round < RoundCount; ++round) {
          store->DeleteAll();
          store->SetInt("round", round);
          for (int index = 0; index < ItemsPerRound; ++index) store->SetInt(ItemKey(index), round);
          awaitAFlush();
        }
      },
      [](Rows rows) -> std::string {
        if (rows.empty()) return {};
        auto round = rows.find("round");
        if (round == rows.end()) return "items without their round";
        const int roundNumber = IntIn(round->second);
        rows.erase(round);
        const std::string problem = ItemPrefixProblem(rows, [&](int) { return roundNumber; });
        return problem.empty() ? problem : "round " + std::to_string(roundNumber) + ": " + problem;
      });
  EXPECT_GE(run.flushes, RoundCount);
  EXPECT_EQ(run.problems, std::vector<std::string>{});

  Rows expected{{"round", IntRow(RoundCount - 1)}};
  for (int index = 0; index < ItemsPerRound; ++index) expected[ItemKey(index)] = IntRow(RoundCount - 1);
  ExpectFinalState(expected);
}

}  // namespace

namespace {

// The system's thread commits the store as the main thread left it at its last mark (the end of a
// frame), never half of a save begun after it, and never an older state over a newer commit.
TEST_F(SqlitePreferencesThreadTest, APreparedFlushCommitsTheLastMarkedMomentOnly) {
  store->SetInt("coins", 1);
  store->SetInt("trees", 1);
  store->MarkPrepared();
  store->SetInt("coins", 2);  // a save under way: coins written, trees not yet
  std::thread system([this] { EXPECT_TRUE(store->FlushPrepared()); });
  system.join();
  EXPECT_EQ(PrefsTestFolder::RawRows(folder.File()), (Rows{{"coins", IntRow(1)}, {"trees", IntRow(1)}}));
  EXPECT_TRUE(store->HasPendingChanges()) << "the unmarked write stays pending";

  store->SetInt("trees", 2);
  store->MarkPrepared();
  ASSERT_TRUE(store->FlushPrepared());
  EXPECT_EQ(PrefsTestFolder::RawRows(folder.File()), (Rows{{"coins", IntRow(2)}, {"trees", IntRow(2)}}));

  // A mark older than what a later flush committed writes nothing back.
  store->SetInt("coins", 3);
  store->MarkPrepared();
  store->SetInt("coins", 4);
  ASSERT_TRUE(store->Flush());
  ASSERT_TRUE(store->FlushPrepared());
  EXPECT_EQ(PrefsTestFolder::RawRows(folder.File()), (Rows{{"coins", IntRow(4)}, {"trees", IntRow(2)}}));
  ExpectFinalState({{"coins", IntRow(4)}, {"trees", IntRow(2)}});
}

}  // namespace
