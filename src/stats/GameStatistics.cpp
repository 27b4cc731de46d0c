/*
 * Keeps running totals of play, fed by bus events and by direct calls for play time and
 * production. The constructor loads the stored record before it subscribes, so events add to the
 * loaded totals. Changes stay in memory until Write puts the whole record into the preferences as
 * one JSON text.
 */
#include "stats/GameStatistics.h"

#include <cmath>

#include "core/Callback.h"
#include "core/EventBus.h"
#include "core/EventName.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace {
// A stored count that is not a finite number of zero or more counts as zero.
double Count(const nlohmann::json& document, const char* name) {
  // A missing field is a quiet zero, while a wrong one is logged. Each field is judged alone, so
  // one bad count does not cost the others.
  const auto found = document.find(name);
  if (found == document.end()) return 0;
  // is_number has to come first: get<double> throws on a string or an object.
  if (!found->is_number() || !std::isfinite(found->get<double>()) || found->get<double>() < 0) {
    Log::Warning("Statistics: the stored {} is not a count; it starts from zero", name);
    return 0;
  }
  return found->get<double>();
}
}  // namespace

// `coinBalance` is the baseline for the first change, so coins the player already holds are not
// counted as earned.
GameStatistics::GameStatistics(EventBus& events, double coinBalance) : events(events), lastBalance(coinBalance) {
  Read();
  events.AddListener(EventName::On_Coin_Changed, Callback<double>(this, &GameStatistics::OnCoinChanged));
  events.AddListener(EventName::On_Start_Plant_Waitting, Callback<std::string>(this, &GameStatistics::OnTreePlanted));
  events.AddListener(EventName::SellTree, Callback<std::string>(this, &GameStatistics::OnTreeSold));
  events.AddListener(EventName::On_Tree_Tapped, Callback<>(this, &GameStatistics::OnTreeTapped));
  events.AddListener(EventName::On_Booster_Fired, Callback<>(this, &GameStatistics::OnBoosterFired));
  events.AddListener(EventName::On_Spin_Finished, Callback<>(this, &GameStatistics::OnSpinFinished));
}

// Each callback is rebuilt from the same object and method as in the constructor. The two lists
// must change together, since a listener left on the bus would call into a destroyed object.
GameStatistics::~GameStatistics() {
  events.RemoveListener(EventName::On_Coin_Changed, Callback<double>(this, &GameStatistics::OnCoinChanged));
  events.RemoveListener(EventName::On_Start_Plant_Waitting,
                        Callback<std::string>(this, &GameStatistics::OnTreePlanted));
  events.RemoveListener(EventName::SellTree, Callback<std::string>(this, &GameStatistics::OnTreeSold));
  events.RemoveListener(EventName::On_Tree_Tapped, Callback<>(this, &GameStatistics::OnTreeTapped));
  events.RemoveListener(EventName::On_Booster_Fired, Callback<>(this, &GameStatistics::OnBoosterFired));
  events.RemoveListener(EventName::On_Spin_Finished, Callback<>(this, &GameStatistics::OnSpinFinished));
}

void GameStatistics::Read() {
  const std::string text = Preferences::Instance().GetString(Key, "");
  if (text.empty()) return;
  // With exceptions turned off, broken text yields a discarded value, which is not an object and
  // so takes the branch below.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) {
    Log::Warning("Statistics: the stored record is not readable ({} characters); counting from zero", text.size());
    return;
  }
  counts.coinsEarned = Count(document, "coinsEarned");
  counts.taps = Count(document, "taps");
  counts.secondsPlayed = Count(document, "secondsPlayed");
  counts.treesPlanted = Count(document, "treesPlanted");
  counts.treesSold = Count(document, "treesSold");
  counts.boostersFired = Count(document, "boostersFired");
  counts.spins = Count(document, "spins");
  counts.bestProductionPerSecond = Count(document, "bestProductionPerSecond");
  // A moment in ticks needs every digit: read as a whole number, not through a double.
  const auto ticks = document.find("firstPlantedTicks");
  // A positive whole number is taken and a stored 0 quietly means no tree yet. A negative number,
  // a fraction or a text is logged and leaves 0, so the next planting sets a new moment.
  if (ticks != document.end() && ticks->is_number_integer() && ticks->get<int64_t>() > 0)
    counts.firstPlantedTicks = ticks->get<int64_t>();
  else if (ticks != document.end() && !(ticks->is_number_integer() && ticks->get<int64_t>() == 0))
    Log::Warning("Statistics: the stored firstPlantedTicks is not a moment; it is forgotten");
}

// The names must match those in Read; a name changed on one side only would load as zero.
nlohmann::json GameStatistics::ToJson() const {
  return {{"coinsEarned", counts.coinsEarned},
          {"taps", counts.taps},
          {"secondsPlayed", counts.secondsPlayed},
          {"treesPlanted", counts.treesPlanted},
          {"treesSold", counts.treesSold},
          {"boostersFired", counts.boostersFired},
          {"spins", counts.spins},
          {"bestProductionPerSecond", counts.bestProductionPerSecond},
          {"firstPlantedTicks", counts.firstPlantedTicks}};
}

void GameStatistics::Write() const { Preferences::Instance().SetString(Key, ToJson().dump()); }

void GameStatistics::AddPlayTime(double seconds) {
  // Zero, negative and NaN fail the first test. Infinity needs the second, since once added it
  // would never leave the total.
  if (seconds > 0 && std::isfinite(seconds)) counts.secondsPlayed += seconds;
}

// Keeps the highest value seen rather than a sum; NaN and infinity are ignored, as an infinite
// record could not be beaten.
void GameStatistics::ObserveProduction(double perSecond) {
  if (std::isfinite(perSecond) && perSecond > counts.bestProductionPerSecond)
    counts.bestProductionPerSecond = perSecond;
}

// Every rise of the balance is coins earned; spending is not counted back.
void GameStatistics::OnCoinChanged(double balance) {
  // From 100 to 150 adds 50, a purchase down to 30 adds nothing, and a rise to 80 adds another 50.
  if (std::isfinite(balance) && balance > lastBalance) counts.coinsEarned += balance - lastBalance;
  // The baseline follows falls as well; otherwise coins earned after a purchase would not count
  // until the balance passed its old height.
  lastBalance = balance;
}

void GameStatistics::OnTreePlanted(std::string) {
  counts.treesPlanted += 1;
  // Zero marks that no moment is known, so later plantings, also in later sessions once the record
  // is written, leave the first one in place.
  if (counts.firstPlantedTicks == 0) counts.firstPlantedTicks = DateTime::UtcNow().ticks;
}

// A sale does not lower treesPlanted; the two totals only grow.
void GameStatistics::OnTreeSold(std::string) { counts.treesSold += 1; }
void GameStatistics::OnTreeTapped() { counts.taps += 1; }
void GameStatistics::OnBoosterFired() { counts.boostersFired += 1; }
void GameStatistics::OnSpinFinished() { counts.spins += 1; }
