#pragma once
// Coins earned while the player is away, at the scarecrow's rate: after at least
// timeOfflineEarning minutes of absence, at most two days' worth. The moment the player left is
// stored under "KEY_OFFLINE_EARNING" (UTC ticks with bit 63 set, the local-time form).
//
// An offer is paid once: the moment an amount is owed it is stored as owed together with a fresh
// timestamp, in one durable commit. Collecting pays it (tripled or not) and clears it in one
// commit too. An amount owed when the game ended uncollected is offered again at the next start,
// with what the new absence adds.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/time/DateTime.h"

class GameController;

class OfflineEarning {
 public:
  static constexpr const char* KeyOfflineEarning = "KEY_OFFLINE_EARNING";
  // The amount owed and not yet collected, as decimal text; kept apart from the timestamp.
  static constexpr const char* KeyOfflineEarningOwed = "KEY_OFFLINE_EARNING_OWED";
  static constexpr double MaxAwaySeconds = 2 * 86400.0;

  // The offline earnings of the running game session; null when no game runs.
  static OfflineEarning* Instance();

  explicit OfflineEarning(GameController& wallet);
  ~OfflineEarning();
  OfflineEarning(const OfflineEarning&) = delete;
  OfflineEarning& operator=(const OfflineEarning&) = delete;

  // Measures the absence since the stored timestamp; when it earns something, adds it to the
  // amount owed and commits both with a fresh timestamp. Returns the amount now owed (0: none).
  double Check();
  // Stores the current moment as the timestamp (not flushed: the full save flushes).
  void Save();
  // Pays the amount owed `times` over (1, or 3 after a video) and clears it, in one durable
  // commit. Returns the coins paid (0 when nothing was owed).
  double Collect(int times);

  double Pending() const { return owed; }
  double AwaySeconds() const { return awaySeconds; }
  // The rate per second the last absence was measured at.
  double LastRate() const { return lastRate; }

  // The stored encoding: utcTicks - 2^63 as a signed 64-bit decimal text, and back. Reading
  // refuses text that is not such a number.
  static std::string EncodeTimestamp(DateTime utc);
  static std::optional<DateTime> DecodeTimestamp(const std::string& text);
  // The earning of `awaySeconds` at `ratePerSecond`, with the minimum absence and the cap; 0
  // below the minimum or for a negative absence.
  static double EarningFor(double awaySeconds, double ratePerSecond, double minimumMinutes);

  // The stored timestamp; the current moment when absent or unreadable.
  DateTime Timestamp() const;

 private:
  void ReadOwed();
  void Commit(const char* what);
  void RegisterAutomation();

  GameController& wallet;
  double owed = 0;
  double awaySeconds = 0;
  double lastRate = 0;
};
