#pragma once
// Rewards the game owes the player and has not paid yet: a level-up bonus whose coins are still
// in the air, a tripled bonus whose video has ended, and any other reward that lands later. A
// reward is stored the moment it is owed; as it lands, each piece is credited to the wallet and
// taken off the debt in the same write, so every commit holds balance + debt = what was earned.
// Whatever is still owed when a game starts is paid then.
#include <map>
#include <string>

class GameController;

class OwedRewards {
 public:
  static constexpr const char* Key = "Key_OwedRewards";
  enum class Currency { Coins, Relics };

  // The debts of the running game session; null when no game runs.
  static OwedRewards* Instance();

  // Reads the stored debts; an unreadable document is logged and owes nothing.
  explicit OwedRewards(GameController& wallet);

  // Owes `amount` under `key`, replacing what that key owed (a tripled bonus replaces the plain
  // one). Written to the store, not committed: the caller's save point commits it. A negative or
  // non-finite amount is refused and logged.
  void Owe(const std::string& key, Currency currency, double amount);
  // One piece of the reward landed: credits it and takes it off the debt. A key that owes
  // nothing credits nothing; a piece never pays more than is still owed.
  void Pay(const std::string& key, double amount);
  // The reward has landed in full (or was forgiven): nothing more is owed under `key`.
  void Paid(const std::string& key);
  // Pays every debt left from an earlier run and commits the balances with the cleared debts.
  void PayOutstanding();

  bool IsOwed(const std::string& key) const { return owed.contains(key); }
  double Owed(const std::string& key) const;

 private:
  struct Debt {
    Currency currency = Currency::Coins;
    double amount = 0;
  };

  void Read();
  void Write() const;
  void Credit(const Debt& debt, double amount);

  GameController& wallet;
  std::map<std::string, Debt> owed;
};
