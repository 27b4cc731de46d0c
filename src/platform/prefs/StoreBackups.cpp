/*
 * Copies the store database into dated files, thins out the old ones, and puts the newest usable
 * one back when the store is gone. A save or the quit compares the time since the last copy with
 * an interval, then copies on the calling thread or, during play, on a worker; both ways end in
 * TakeCopy, which writes a temporary file, renames it and prunes. A restore walks the same listing
 * from newest to oldest and checks each candidate before copying it back. The worker shares the
 * last copy's moment under a mutex.
 */
#include "platform/prefs/StoreBackups.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "platform/log/Log.h"
#include "platform/prefs/StoreRows.h"
#include "platform/scene/Engine.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<StoreBackups>& Installed() {
  static std::unique_ptr<StoreBackups> backups;
  return backups;
}

std::optional<DateTime>& Restored() {
  static std::optional<DateTime> restored;
  return restored;
}

bool& RestoredThisRun() {
  static bool restored = false;
  return restored;
}

// prefs-YYYYMMDD-HHMMSS[-N].sqlite3: when it was taken and its place among copies of one second.
bool ParseName(const std::string& name, DateTime* takenAt, int* sequence) {
  // The whole name must match, so a ".part" file is passed over. The fixed digit counts also keep
  // std::stoi from throwing or overflowing.
  static const std::regex pattern(R"(prefs-(\d{4})(\d{2})(\d{2})-(\d{2})(\d{2})(\d{2})(?:-(\d{1,4}))?\.sqlite3)");
  std::smatch match;
  if (!std::regex_match(name, match, pattern)) return false;
  auto part = [&](int index) { return std::stoi(match[index].str()); };
  *takenAt = DateTime::FromCivil(part(1), part(2), part(3), part(4), part(5), part(6));
  *sequence = match[7].matched ? part(7) : 0;
  return true;
}

// SQLite usually hands out a connection even when opening fails, so it is closed on every path;
// closing a null one does nothing.
struct Connection {
  sqlite3* database = nullptr;
  ~Connection() { sqlite3_close_v2(database); }
};

// The first column of the first row, or an empty text when the statement fails, has no row or
// yields NULL. The integrity check answers a single "ok" for a sound file, so its first row is
// enough.
std::string SingleText(sqlite3* database, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  std::string text;
  if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    if (const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) text = column;
  }
  sqlite3_finalize(statement);
  return text;
}

// A backup is good when SQLite finds it whole and its rows are the store's.
bool IsGood(const std::string& path, std::string* reason) {
  Connection connection;
  if (sqlite3_open_v2(path.c_str(), &connection.database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    *reason = "cannot open";
    return false;
  }
  const std::string check = SingleText(connection.database, "PRAGMA integrity_check");
  if (check != "ok") {
    *reason = check.empty() ? "cannot be checked" : "damaged: " + check.substr(0, 120);
    return false;
  }
  // The integrity check only vouches for the file's structure; reading the rows also refuses a
  // sound database that has no prefs table or holds values of the wrong kind.
  return StoreRows::ReadFile(path, reason).has_value();
}

}  // namespace

std::string StoreBackups::FileStamp(DateTime moment) {
  int year, month, day, hour, minute, second;
  moment.ToCivil(year, month, day, hour, minute, second);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", year, month, day, hour, minute, second);
  return text;
}

StoreBackups::StoreBackups(std::string storeFileParam)
    : storeFile(std::move(storeFileParam)), folder(FolderOf(storeFile)) {
  // A copy cut off by a kill is never a backup; it goes.
  std::error_code error;
  // With no backups folder yet, the error code makes the iterator empty instead of throwing.
  for (const auto& item : fs::directory_iterator(folder, error))
    if (item.path().extension() == ".part") fs::remove(item.path(), error);
  const auto existing = List();
  // Taken from disk, so the interval between copies also counts across runs.
  if (!existing.empty()) lastTaken = existing.front().takenAt;
}

// Destroying a std::thread that was not joined ends the program, and the worker uses this object's
// members.
StoreBackups::~StoreBackups() { WaitForBackground(); }

StoreBackups* StoreBackups::Instance() { return Installed().get(); }

// Replacing the instance destroys the earlier one, which waits for its copy.
void StoreBackups::SetInstance(std::unique_ptr<StoreBackups> backups) { Installed() = std::move(backups); }

std::string StoreBackups::FolderOf(const std::string& storeFile) {
  return (fs::path(storeFile).parent_path() / FolderName).string();
}

void StoreBackups::AfterDurableSave() {
  StoreBackups* backups = Instance();
  if (!backups) return;
  const DateTime now = DateTime::UtcNow();
  const std::optional<DateTime> last = backups->LastTaken();
  // With no copy yet the huge number makes one due at once. Otherwise, 60 seconds after the last
  // copy, nothing is due during play (180 needed) but one is when leaving (10 needed).
  const double since = last ? now.TotalSeconds() - last->TotalSeconds() : 1e18;
  const bool leaving = Engine::Instance().IsPaused() || Engine::Instance().QuitRequested();
  // A clock set back makes the last copy look young: a copy is due then too.
  const bool due = since < 0 || since >= (leaving ? LeavingIntervalSeconds : MinIntervalSeconds);
  if (!due) return;
  // When leaving, the copy is finished before returning, as the process may not live long enough
  // for a worker.
  if (leaving) backups->TakeNow(now);
  else backups->TakeInBackground(now);
}

void StoreBackups::AtQuit() {
  StoreBackups* backups = Instance();
  if (!backups) return;
  const DateTime now = DateTime::UtcNow();
  const std::optional<DateTime> last = backups->LastTaken();
  if (last && now.TotalSeconds() - last->TotalSeconds() >= 0 &&
      now.TotalSeconds() - last->TotalSeconds() < LeavingIntervalSeconds) {
    // The young copy may still be in flight on the worker, since its moment is noted when it
    // begins.
    backups->WaitForBackground();
    return;
  }
  backups->TakeNow(now);
}

std::optional<DateTime> StoreBackups::LastTaken() const {
  std::lock_guard lock(mutex);
  return lastTaken;
}

bool StoreBackups::TakeNow(DateTime now) {
  // Joins the worker first, so its copy is complete before this one picks a name.
  WaitForBackground();
  return TakeCopy(now);
}

void StoreBackups::TakeInBackground(DateTime now) {
  // The exchange sets the flag and tells whether it was set already, so a second request returns
  // while a copy runs.
  if (working.exchange(true)) return;
  // A finished thread stays joinable until joined, and assigning over a joinable one ends the
  // program. The worker has no lock of its own, so starting and joining belong to one thread at a
  // time.
  if (worker.joinable()) worker.join();
  {
    // Marked at once, so the next save points do not ask again while this one copies.
    std::lock_guard lock(mutex);
    lastTaken = now;
  }
  worker = std::thread([this, now] {
    TakeCopy(now);
    working = false;
  });
}

void StoreBackups::WaitForBackground() {
  if (worker.joinable()) worker.join();
}

bool StoreBackups::TakeCopy(DateTime now) {
  // Held through the copy and the pruning, and taken before the short-lived mutex. LastTaken needs
  // only the latter, so it does not wait for the disk.
  std::lock_guard copying(copyMutex);
  {
    std::lock_guard lock(mutex);
    // Noted before the outcome is known: a failed copy also waits out the interval before the next
    // try.
    lastTaken = now;
  }
  std::error_code error;
  // A store that is not (or no longer) on disk has nothing to copy; no folder is made for it.
  if (!fs::is_regular_file(storeFile, error)) {
    Log::Warning("Backups: no store at {} to copy", storeFile);
    return false;
  }
  fs::create_directories(folder, error);
  if (error) {
    Log::Error("Backups: cannot make the folder {}: {}", folder, error.message());
    return false;
  }
  std::string name = "prefs-" + FileStamp(now);
  std::string target = (fs::path(folder) / (name + ".sqlite3")).string();
  // A second copy within one second gets "-1", the next "-2". The limit keeps the number within
  // the four digits ParseName accepts.
  for (int sequence = 1; fs::exists(target, error) && sequence < 10000; ++sequence)
    target = (fs::path(folder) / (name + "-" + std::to_string(sequence) + ".sqlite3")).string();
  // Written under a name no listing takes for a backup, then renamed: a kill mid-copy leaves no
  // half a backup behind that could be restored.
  const std::string partial = target + ".part";
  std::string reason;
  if (!Copy(storeFile, partial, &reason)) {
    fs::remove(partial, error);
    Log::Error("Backups: cannot copy the store to {}: {}", partial, reason);
    return false;
  }
  // The partial file lies in the same folder, so the rename moves no data and the backup appears
  // whole under its final name.
  fs::rename(partial, target, error);
  if (error) {
    fs::remove(partial, error);
    Log::Error("Backups: cannot name the copy {}: {}", target, error.message());
    return false;
  }
  Log::Info("Backups: the store is copied to {}", target);
  Prune();
  return true;
}

// Called with copyMutex held.
void StoreBackups::Prune() const {
  std::vector<Entry> entries = List();
  uintmax_t total = 0;
  for (size_t index = 0; index < entries.size(); ++index) {
    total += entries[index].bytes;
    // Entries run from newest to oldest and the total also counts removed ones, so once it passes
    // the limit every older copy goes. Copies of 20, 10 and 5 MB add up to 20, 30 and 35: the
    // third is removed with a limit of 32. Index 0 stays whatever its size.
    const bool over = index >= static_cast<size_t>(KeepCount) || (index > 0 && total > MaxTotalBytes);
    if (!over) continue;
    std::error_code error;
    fs::remove(entries[index].path, error);
    if (error) Log::Warning("Backups: cannot remove the old copy {}: {}", entries[index].path, error.message());
  }
}

std::vector<StoreBackups::Entry> StoreBackups::List() const { return List(storeFile); }

std::vector<StoreBackups::Entry> StoreBackups::List(const std::string& storeFile) {
  struct Found {
    Entry entry;
    int sequence;
  };
  std::vector<Found> found;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(FolderOf(storeFile), error)) {
    if (!item.is_regular_file(error)) continue;
    Found candidate{};
    // Files with other names are skipped, so pruning, which works from this list, does not delete
    // them.
    if (!ParseName(item.path().filename().string(), &candidate.entry.takenAt, &candidate.sequence)) continue;
    candidate.entry.path = item.path().string();
    candidate.entry.bytes = item.file_size(error);
    found.push_back(std::move(candidate));
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.entry.takenAt != b.entry.takenAt) return a.entry.takenAt > b.entry.takenAt;
    // Within one second the higher number is the later copy: "-2" comes before "-1", and the name
    // without a number, read as 0, comes last.
    return a.sequence > b.sequence;
  });
  std::vector<Entry> entries;
  for (auto& item : found) entries.push_back(std::move(item.entry));
  return entries;
}

bool StoreBackups::Copy(const std::string& from, const std::string& to, std::string* error) {
  Connection source, target;
  if (sqlite3_open_v2(from.c_str(), &source.database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    *error = std::string("cannot open the source: ") + sqlite3_errmsg(source.database);
    return false;
  }
  sqlite3_busy_timeout(source.database, 2000);
  if (sqlite3_open_v2(to.c_str(), &target.database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    *error = std::string("cannot make the copy: ") + sqlite3_errmsg(target.database);
    return false;
  }
  // On failure SQLite leaves the message on the target connection, which is why it is read from
  // there.
  sqlite3_backup* backup = sqlite3_backup_init(target.database, "main", source.database, "main");
  if (!backup) {
    *error = sqlite3_errmsg(target.database);
    return false;
  }
  int code = SQLITE_OK;
  do {
    // Minus one asks for all remaining pages in one step. Busy and locked are not final, so the
    // loop sleeps briefly and tries again; SQLITE_DONE or another error ends it.
    code = sqlite3_backup_step(backup, -1);
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) sqlite3_sleep(20);
  } while (code == SQLITE_OK || code == SQLITE_BUSY || code == SQLITE_LOCKED);
  // Needed after a failed step too: it releases the backup object before the connections close.
  sqlite3_backup_finish(backup);
  if (code != SQLITE_DONE) {
    *error = sqlite3_errstr(code);
    return false;
  }
  // A copy is one self-contained file, whatever mode the store keeps its log in.
  SingleText(target.database, "PRAGMA journal_mode=DELETE");
  // The finished copy is checked, not the source, so a bad one fails here before its caller
  // renames it into place.
  const std::string check = SingleText(target.database, "PRAGMA integrity_check");
  if (check != "ok") {
    *error = "the copy fails its check: " + check;
    return false;
  }
  return true;
}

std::optional<DateTime> StoreBackups::RestoreNewest(const std::string& storeFile) {
  if (RestoredThisRun()) return std::nullopt;
  std::error_code error;
  if (fs::exists(storeFile, error)) {
    Log::Error("Backups: {} is still there; nothing is restored over it", storeFile);
    return std::nullopt;
  }
  // A backup that is bad or cannot be copied is skipped and the next older one is tried.
  for (const Entry& entry : List(storeFile)) {
    std::string reason;
    if (!IsGood(entry.path, &reason)) {
      Log::Warning("Backups: {} is not restored ({})", entry.path, reason);
      continue;
    }
    const std::string partial = storeFile + ".restoring";
    // A leftover from an interrupted restore would otherwise be opened as the copy's target.
    fs::remove(partial, error);
    if (!Copy(entry.path, partial, &reason)) {
      fs::remove(partial, error);
      Log::Error("Backups: cannot restore {}: {}", entry.path, reason);
      continue;
    }
    fs::rename(partial, storeFile, error);
    if (error) {
      Log::Error("Backups: cannot put the restored store in place: {}", error.message());
      fs::remove(partial, error);
      // Older backups are not tried, as they would have to be renamed to the same place.
      return std::nullopt;
    }
    // Set only after success, so a failed attempt does not use up the run's one restore.
    RestoredThisRun() = true;
    Restored() = entry.takenAt;
    Log::Warning("Backups: the store is restored from {} (taken {} UTC)", entry.path, entry.takenAt.ToIso8601());
    return entry.takenAt;
  }
  Log::Warning("Backups: no good backup of {} to restore", storeFile);
  return std::nullopt;
}

std::optional<DateTime> StoreBackups::LastRestore() { return Restored(); }

// Both are cleared: the moment alone would still leave RestoreNewest refusing to run.
void StoreBackups::ForgetRestore() {
  Restored().reset();
  RestoredThisRun() = false;
}
