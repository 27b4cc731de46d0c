#include "board/Production.h"

#include <algorithm>
#include <cmath>

#include "board/BoardItem.h"
#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "core/GameController.h"
#include "economy/LevelManager.h"

namespace {
// The tree of a slot when it stands grown there; null for an empty slot or one still growing.
const PlantTree* GrownTree(const BoardItemSlot& slot) {
  if (slot.Looked()) return nullptr;
  const PlantTree* tree = slot.GetPlantTree().get();
  return tree->Planting() ? nullptr : tree;
}
}  // namespace

Production::Production(GameController& wallet, LevelManager& level) : wallet(wallet), level(level) {}

SpecialNumber Production::Credit(const PlantTree& tree) {
  SpecialNumber produced = tree.GetOxigen();
  wallet.AddCoin(produced.value);
  level.AddOxigen(produced.value);
  return produced;
}

void Production::StartAutoTap(double now) {
  if (autoTapping) return;
  autoTapping = true;
  nextAutoTap = now;
}

void Production::ScheduleNewFloors(const BoardManager& board, double now) {
  const auto& floors = board.BoardItems();
  // Each slot at a phase of its own, spread evenly over the second (golden-ratio steps), so that
  // the board's productions fall on different frames; no draw of the game's random source.
  constexpr double GoldenStep = 0.6180339887498949;
  const int total = static_cast<int>(floors.size());
  if (scheduledFloors >= total) return;
  schedule.AddFloors(scheduledFloors, total, BoardItem::SlotCount, [&](int floor, int slot) {
    const double k = floor * BoardItem::SlotCount + slot + 1;
    const double phase = k * GoldenStep - std::floor(k * GoldenStep);
    return now + ProductionSchedule::Period * phase;
  });
  scheduledFloors = total;
}

void Production::CreditBoard(const BoardManager& board, double now, Observer* observer) {
  ScheduleNewFloors(board, now);
  const auto& floors = board.BoardItems();
  double coins = 0;
  double oxygen = 0;
  schedule.RunDue(now, [&](int floor, int slot) {
    if (floor >= static_cast<int>(floors.size())) return;
    const PlantTree* tree = GrownTree(floors[floor]->Slots()[slot]);
    if (!tree) return;
    const SpecialNumber produced = tree->GetOxigen();
    coins += produced.value;
    oxygen += produced.value;
    if (observer && observer->Shows(floor)) observer->Produced(floor, slot, produced);
  });
  SweepAutoTap(board, now, observer, coins, oxygen);
  if (coins > 0) wallet.AddCoin(coins);
  if (oxygen > 0) level.AddOxigen(oxygen);
}

void Production::SweepAutoTap(const BoardManager& board, double now, Observer* observer, double& coins,
                              double& oxygen) {
  const int total = static_cast<int>(board.BoardItems().size());
  if (sweepFloor > total) sweepFloor = total;  // the board was made smaller
  // The frame's length, from the clock of the frame before; the first frame sweeps a tick whole.
  const double frame = lastCredit < 0 ? AutoTapInterval : std::max(0.0, now - lastCredit);
  lastCredit = now;
  // One tick a frame at most; a late tick keeps its place in the rhythm.
  if (autoTapping && now >= nextAutoTap - 1e-6) {
    if (sweepFloor >= 0) AutoTapFloors(board, sweepFloor, total, observer, coins, oxygen);
    sweepFloor = 0;
    sweepStart = nextAutoTap;  // the tick's own time: a late frame catches up
    nextAutoTap += AutoTapInterval;
  }
  if (sweepFloor < 0) return;
  // The floors due by the end of this frame, in proportion to the interval gone by then.
  const double progress = (now - sweepStart + frame) / AutoTapInterval;
  const int end = progress >= 1 - 1e-6
                      ? total
                      : std::clamp(static_cast<int>(std::ceil(total * progress - 1e-6)), sweepFloor, total);
  AutoTapFloors(board, sweepFloor, end, observer, coins, oxygen);
  sweepFloor = end >= total ? -1 : end;
}

void Production::AutoTapFloors(const BoardManager& board, int first, int end, Observer* observer, double& coins,
                               double& oxygen) {
  const auto& floors = board.BoardItems();
  for (int floor = first; floor < end; ++floor) {
    const bool shows = observer && observer->Shows(floor);
    const auto& slots = floors[floor]->Slots();
    for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
      const PlantTree* tree = GrownTree(slots[slot]);
      if (!tree) continue;
      // Two draws of one output, worked out once.
      const double base = tree->BaseOxigen();
      const SpecialNumber drawn = PlantTree::Draw(base);
      oxygen += drawn.value;
      coins += PlantTree::Draw(base).value;
      if (shows) observer->AutoTapped(floor, slot, drawn);
    }
  }
}
