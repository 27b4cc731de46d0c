/*
 * Runs the real game session without a screen, on a clock moved by hand, so that days of play can
 * be simulated. Start replaces the process-wide clock, preferences, random seed and configuration,
 * and the destructor takes several of them down again, so two worlds must not live at once. Time
 * passes through Play, second by second, or through Away, in one leap. The other methods act as
 * the player's buttons would, and purchases are noted by kind through Spend.
 */
#include "sim/BalanceWorld.h"

#include <algorithm>
#include <cmath>

#include "artifacts/AbstractArtifact.h"
#include "artifacts/ArtifactManager.h"
#include "artifacts/RelicExchange.h"
#include "board/BoardItem.h"
#include "board/BoardManager.h"
#include "board/PlantManager.h"
#include "board/PlantTree.h"
#include "board/Production.h"
#include "boosters/AbstractPowerup.h"
#include "boosters/PowerUpManager.h"
#include "core/Excute.h"
#include "core/GameConfigManager.h"
#include "core/GameController.h"
#include "core/RemoteValueConfig.h"
#include "core/Timer.h"
#include "economy/Formula.h"
#include "economy/IAnalyticsSink.h"
#include "economy/ILevelUpPopupOpener.h"
#include "economy/LevelData.h"
#include "economy/LevelManager.h"
#include "economy/OfflineEarning.h"
#include "economy/OwedRewards.h"
#include "economy/Tree.h"
#include "economy/TreeManager.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/resources/AssetLocation.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "session/GameSession.h"

namespace {

// Gold rain taps every grown tree this many times a second.
constexpr int GoldRainTicksPerSecond = 10;
// The key of a growth countdown, apart from the board view's own.
constexpr const char* GrowthKeyPrefix = "BalanceLabGrowth";

// Nobody reads the lab's analytics, and the bonus is collected without a popup.
class SilentAnalytics : public IAnalyticsSink {
 public:
  void SendLogEvent(const std::string&) override {}
};
class NoPopup : public ILevelUpPopupOpener {
 public:
  void OpenLevelUpBonusPopup() override {}
};
// Sessions are given the addresses of these two, so they live as long as the program.
SilentAnalytics silentAnalytics;
NoPopup noPopup;

}  // namespace

BalanceWorld::BalanceWorld(const Setup& setup, std::string& error) {
  error.clear();
  // Failure is told only through the error text, which is never left empty; the caller must read
  // it before using the world.
  if (!Start(setup, error) && error.empty()) error = "the game could not start";
}

BalanceWorld::~BalanceWorld() {
  // The growths point at trees of the session, so they go before it; the clock goes last, after
  // everything that might still ask for the time.
  growths.clear();
  session.reset();
  Engine::Instance().Reset();
  GameConfigManager::Instance = nullptr;
  Clock::SetInstance(nullptr);
}

bool BalanceWorld::Start(const Setup& setup, std::string& error) {
  const std::string assets = AssetLocation::Find();
  Resources::SetRoot(assets);
  Engine::Instance().Reset();
  // A new store for each world, so nothing saved by an earlier run is found.
  Preferences::SetInstance(std::make_unique<MemoryPreferences>());
  auto manual = std::make_unique<ManualClock>(setup.start);
  // The clock's owner is the global instance; this plain pointer is kept just to advance it and is
  // valid until the instance is replaced.
  clock = manual.get();
  Clock::SetInstance(std::move(manual));
  // Seeded before the session is made, so draws during its creation are repeatable too.
  Random::Seed(setup.seed);

  // The configuration as the game scene makes it, then the remote document as the game applies it.
  GameConfigManager::Instance = nullptr;
  GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
  // The pointer was cleared just above, so a value here can only come from the component just
  // added.
  if (!GameConfigManager::Instance) {
    error = "the configuration could not be made";
    return false;
  }
  // Each document is read against the configuration left by the ones before it, so their order
  // matters. The first bad one ends the start.
  for (const std::string& document : setup.remoteDocuments) {
    try {
      // The game logs a refused document and goes on; a designer is told.
      const auto remote = RemoteValueConfig::FromJson(document, GameConfigManager::Current().ToRemote());
      if (const std::string refusal = remote ? remote->Refusal() : ""; !refusal.empty()) {
        error = "the remote document is refused: " + refusal;
        return false;
      }
      GameConfigManager::Instance->ApplyDataFromRemoteConfig(document);
    } catch (const std::exception& e) {
      error = std::string("the remote document is not valid: ") + e.what();
      return false;
    }
  }

  session = std::make_unique<GameSession>(GameSession::Seams{.analytics = &silentAnalytics});
  session->SetLevelUpPopups(&noPopup);
  session->CreateTreeCatalogue();
  session->CreateBoosterCatalogue();
  session->CreateArtifactCatalogue();
  // Without tree types a run would go through its days with nothing to buy.
  if (!session->Trees() || session->Trees()->Trees().empty()) {
    error = "no tree types were found in the assets at '" + assets + "'";
    return false;
  }
  session->Board();
  // A first start: the moment the game opened is the last one seen, as the game stores it.
  session->Offline().Save();
  return true;
}

void BalanceWorld::Play(int seconds) {
  for (int i = 0; i < seconds; ++i) Second();
}

// The order matters: time moves, timers run and growths end before production is credited, so a
// tree that finishes in this second already counts as grown.
void BalanceWorld::Second() {
  clock->Advance(1.0);
  // The time before this second, from which the production steps below count up.
  const double start = elapsed;
  elapsed += 1.0;
  session->Ticker().Update();
  FinishGrowths();

  Production& production = session->Productions();
  const AbstractPowerup* rain = session->Boosters()->GetPowerup(PowerUpType::GoldRain);
  if (rain && rain->IsActive()) {
    production.StartAutoTap(start);
  } else {
    production.StopAutoTap();
  }
  // The board's production in steps of gold rain's rhythm, as the game's frames run it: every
  // grown tree once a second, and while the rain falls, one auto-tap a step.
  for (int tick = 1; tick <= GoldRainTicksPerSecond; ++tick)
    production.CreditBoard(session->Board(), start + tick * Production::AutoTapInterval, nullptr);
}

// Save marks the moment of leaving, so it must come before the clock moves; Check then finds the
// gap. The board is not credited for this time: an absence of 3600 seconds is one ticker update
// and one offline collection. Returns 0 when nothing was earned.
double BalanceWorld::Away(double seconds) {
  session->Offline().Save();
  clock->Advance(seconds);
  elapsed += seconds;
  // The countdowns that ran out while the game was closed end in its first frame back.
  session->Ticker().Update();
  FinishGrowths();
  if (session->Offline().Check() <= 0) return 0;
  return session->Offline().Collect(1);
}

void BalanceWorld::FinishGrowths() {
  for (auto it = growths.begin(); it != growths.end();) {
    if (it->countdown->IsActive()) {
      ++it;
      continue;
    }
    // What the board view does when a growth countdown ends.
    it->tree->Plant();
    it->tree->Plantting(false);
    // erase returns the next entry, so the iterator is not advanced here.
    it = growths.erase(it);
  }
}

// Looked() is true for an empty slot and is tested first, so the tree is only asked for where one
// stands. The slots own the trees, so the pointers are for immediate use.
std::vector<const PlantTree*> BalanceWorld::GrownTrees() const {
  std::vector<const PlantTree*> grown;
  for (const auto& floor : session->Board().BoardItems())
    for (const auto& slot : floor->Slots())
      if (!slot.Looked() && !slot.GetPlantTree()->Planting()) grown.push_back(slot.GetPlantTree().get());
  return grown;
}

double BalanceWorld::ProductionPerSecond() const {
  double base = 0;
  for (const PlantTree* tree : GrownTrees()) base += tree->GetOxigenForScareScrowBooster();
  // The shared factor applies once, to the sum: trees giving 2 and 3 with a factor of 1.5 make
  // 7.5.
  return base * Formula::TreeOxigenProduction();
}

void BalanceWorld::Tap(const PlantTree& tree, int count) {
  for (int i = 0; i < count; ++i) session->Productions().Credit(tree);
}

int BalanceWorld::LevelUp() {
  LevelManager& level = session->Level();
  int gained = 0;
  while (level.GetLevelData().CanUpgrade()) {
    // Leaving on a refusal keeps the loop from running forever while CanUpgrade() stays true.
    if (!level.NextLevel()) break;
    ++gained;
    // The bonus popup's collect: the owed bonus lands in full.
    const std::string key = LevelData::LevelUpBonusKey(level.CurrentLevel().Index());
    OwedRewards& owed = session->Owed();
    // The amount is read before Paid() settles the key, which belongs to the level just reached:
    // going from 4 to 5 pays the bonus of 5.
    owed.Pay(key, owed.Owed(key));
    owed.Paid(key);
  }
  return gained;
}

void BalanceWorld::FireReadyBoosters() {
  for (AbstractPowerup* booster : session->Boosters()->Powerups()) {
    if (!booster->Type() || booster->IsRecharging()) continue;
    // What the bar's button does.
    booster->Activate(false);
    booster->StartWaiting();
    // Stores the part of the wait that does not come from ReloadTime(): a timer of 150 seconds
    // with a reload of 120 leaves 30. The timer is read after StartWaiting() for that reason.
    recharges[booster] = std::chrono::duration<double>(booster->timer->SetTimeSpan()).count() - booster->ReloadTime();
  }
}

BoardItem* BalanceWorld::NextLockedFloor() const {
  for (const auto& floor : session->Board().BoardItems())
    if (!floor->UnLocked()) return floor.get();
  return nullptr;
}

int BalanceWorld::UnlockedFloors() const {
  int open = 0;
  for (const auto& floor : session->Board().BoardItems()) open += floor->UnLocked() ? 1 : 0;
  return open;
}

namespace {

// Only open floors count, in board order, so lower entries fill first; null means a new floor is
// needed.
BoardItemSlot* FreeSlot(BoardManager& board) {
  for (const auto& floor : board.BoardItems()) {
    if (!floor->UnLocked()) continue;
    for (auto& slot : floor->Slots())
      if (slot.Looked()) return &slot;
  }
  return nullptr;
}

// A type can be planted when it is locked and its level is reached, or at its last level.
bool PlantableType(const Tree& tree, int playerLevel) {
  if (tree.Plantting()) return false;
  if (!tree.Unlocked()) return playerLevel >= tree.LevelUnlocked();
  return tree.upgrader.MaxUpgraded();
}

}  // namespace

// Leaves coins aside: it asks whether the type may be planted and whether there is room, or a next
// floor whose level is reached. Plant checks the money.
bool BalanceWorld::CanPlant(const Tree& tree) const {
  if (!PlantableType(tree, session->Level().CurrentLevel().Index())) return false;
  if (FreeSlot(session->Board())) return true;
  const BoardItem* floor = NextLockedFloor();
  return floor && session->Level().CurrentLevel().Index() >= floor->LevelUnlocked();
}

double BalanceWorld::PlantingCost(const Tree& tree) const {
  double cost = tree.PlantCost();
  // With no free slot the next floor is part of the price: a planting of 100 and a floor of 500
  // make 600.
  if (!FreeSlot(session->Board()))
    if (const BoardItem* floor = NextLockedFloor()) cost += floor->UnlockedCost();
  return cost;
}

bool BalanceWorld::Plant(Tree& tree) {
  if (!CanPlant(tree) || session->Wallet().GetCoin() < PlantingCost(tree)) return false;
  BoardManager& board = session->Board();
  BoardItemSlot* slot = FreeSlot(board);
  if (!slot) {
    // Not null here, because CanPlant found either a free slot or a next floor.
    BoardItem* floor = NextLockedFloor();
    if (!floor->CanUnlock()) return false;
    // Read while the floor is still locked, so what is noted is the price that was asked.
    const double price = floor->UnlockedCost();
    floor->UnlockedItem();
    Spend(Floors, price);
    slot = FreeSlot(board);
    if (!slot) return false;
  }
  // What the shop row and the slot's plant button do.
  const double price = tree.PlantCost();
  PlantManager& planting = session->Planting();
  planting.Highlight(tree);
  // Taken before Normal() ends the highlight; the shared pointer keeps the tree alive until the
  // slot has it.
  std::shared_ptr<PlantTree> planted = planting.GetPlantTree();
  // On a refusal the highlight is undone, but a floor opened above stays open and stays counted as
  // spent.
  if (!tree.StartPlanting()) {
    planting.Normal();
    return false;
  }
  Spend(Plantings, price);
  slot->AddTree(planted);
  planting.Normal();
  auto countdown = std::make_unique<Timer>(GrowthKeyPrefix + tree.idString, true);
  // Fractions are dropped: 90.7 becomes 90 seconds.
  const int seconds = static_cast<int>(tree.TimePlant());
  if (seconds > 0) countdown->ScheduleTimer(std::chrono::seconds(seconds));
  growths.push_back({&tree, std::move(countdown)});
  // A planting time under one second starts no countdown, so it ends here instead of waiting for
  // the next second.
  FinishGrowths();
  return true;
}

bool BalanceWorld::UpgradeTree(Tree& tree) {
  if (!tree.Unlocked() || tree.Plantting() || !tree.CanUpgrade(1, session->Wallet().GetCoin())) return false;
  Spend(TreeLevels, tree.Upgrade(1));
  return true;
}

bool BalanceWorld::UpgradeBooster(AbstractPowerup& booster) {
  if (!booster.CanUpgrade(session->Wallet().GetCoin(), 1)) return false;
  Spend(Boosters, booster.Upgrade());
  return true;
}

double BalanceWorld::ArtifactCoinCost(const AbstractArtifact& artifact) const {
  if (artifact.upgrader.MaxUpgraded()) return INFINITY;
  // Relics are bought whole: a cost of 12.4 with 10 in hand leaves 2.4, so 3 are paid for.
  const double missing = std::ceil(std::max(0.0, artifact.upgrader.GetCost() - session->Wallet().GetRelics()));
  return missing * RelicExchange::Rate();
}

bool BalanceWorld::UpgradeArtifact(AbstractArtifact& artifact) {
  if (artifact.upgrader.MaxUpgraded()) return false;
  GameController& wallet = session->Wallet();
  const double relicsBefore = wallet.GetRelics();
  const double coinsBefore = wallet.GetCoin();
  const double missing = std::ceil(std::max(0.0, artifact.upgrader.GetCost() - relicsBefore));
  if (missing > 0 && !RelicExchange::Exchange(wallet, static_cast<long long>(missing), 1)) return false;
  // The coins are measured as the drop in the wallet, so it is 0 when the relics in hand were
  // enough. It is noted before the next test because the exchange has already happened.
  Spend(Artifacts, coinsBefore - wallet.GetCoin());
  if (!artifact.CanUpgrade(wallet.GetRelics(), 1)) return false;
  artifact.Upgrade();
  return true;
}

// Empty until FireReadyBoosters has fired this booster once, as the value is learned from its
// running timer.
std::optional<double> BalanceWorld::FixedRechargeSeconds(const AbstractPowerup& booster) const {
  const auto found = recharges.find(&booster);
  if (found == recharges.end()) return std::nullopt;
  return found->second;
}
