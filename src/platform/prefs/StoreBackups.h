#pragma once
// Rolling backups of the store file, in a folder "backups" beside it: consistent copies made
// through SQLite's online backup API from the last commit, named by the UTC moment they were
// taken (prefs-YYYYMMDD-HHMMSS.sqlite3). The newest KeepCount are kept, and never more than
// MaxTotalBytes together (the newest is always kept).
//
// When: after a durable save, at most once every MinIntervalSeconds of the wall clock, copied on
// a worker thread so the frame does not wait for the disk; when the app goes to the background
// or quits, at once (unless the last copy is younger than LeavingIntervalSeconds).
//
// A store that cannot be used is moved aside by the store itself, which then asks RestoreNewest
// for the newest backup that passes SQLite's integrity check; LastRestore tells the game from
// when the restored game is.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/time/DateTime.h"

class StoreBackups {
 public:
  static constexpr const char* FolderName = "backups";
  static constexpr int KeepCount = 5;
  static constexpr uintmax_t MaxTotalBytes = 32u * 1024 * 1024;
  static constexpr double MinIntervalSeconds = 180;
  static constexpr double LeavingIntervalSeconds = 10;

  struct Entry {
    std::string path;
    DateTime takenAt;
    uintmax_t bytes = 0;
  };

  explicit StoreBackups(std::string storeFile);
  ~StoreBackups();  // waits for a copy in flight
  StoreBackups(const StoreBackups&) = delete;
  StoreBackups& operator=(const StoreBackups&) = delete;

  // The backups of the game's store; null when none are kept (tests on a store in memory).
  static StoreBackups* Instance();
  static void SetInstance(std::unique_ptr<StoreBackups> backups);

  // Called after each durable commit of the game: a copy when one is due (see above).
  static void AfterDurableSave();
  // Called when the app ends, after its last commit.
  static void AtQuit();

  // Copies the store as last committed now, on this thread; false with the reason logged.
  bool TakeNow(DateTime now);
  // The same on the worker thread; a copy already in flight makes this one unnecessary.
  void TakeInBackground(DateTime now);
  void WaitForBackground();
  // The moment of the last copy begun this run (or of the newest on disk at the start).
  std::optional<DateTime> LastTaken() const;

  // Newest first.
  std::vector<Entry> List() const;
  static std::vector<Entry> List(const std::string& storeFile);
  const std::string& Folder() const { return folder; }
  const std::string& StoreFile() const { return storeFile; }
  // "YYYYMMDD-HHMMSS" of a UTC moment, the form file names of the save carry.
  static std::string FileStamp(DateTime moment);

  // Copies the newest backup that passes the integrity check to `storeFile` (which must not
  // exist: the unusable store was moved aside). Returns when that backup was taken, nullopt
  // when no good backup exists. Restores at most once a run, so a copy that fails to open as
  // a store is not restored over and over.
  static std::optional<DateTime> RestoreNewest(const std::string& storeFile);
  // When the backup restored this run was taken; nullopt when none was restored.
  static std::optional<DateTime> LastRestore();
  static void ForgetRestore();  // tests

 private:
  static std::string FolderOf(const std::string& storeFile);
  static bool Copy(const std::string& from, const std::string& to, std::string* error);
  bool TakeCopy(DateTime now);
  void Prune() const;

  std::string storeFile;
  std::string folder;
  std::mutex copyMutex;      // one copy at a time
  mutable std::mutex mutex;  // lastTaken, held only briefly
  std::optional<DateTime> lastTaken;
  std::thread worker;
  std::atomic<bool> working{false};
};
