#pragma once
// Credits what planted trees produce. One production is one draw of the tree's output (with its
// critical chance): the coins to the wallet and the same amount of oxygen to the level. A tap is
// credited at once; the board's own production (every grown tree once a second, and ten times a
// second under gold rain's auto-tap) is worked out by the board's schedule in one pass a frame,
// and credited with at most one balance change a frame however large the board. An auto-tap
// tick sweeps the board's floors over the frames of its interval, a share a frame, so no frame
// draws for every tree of a large board at once.
#include "board/ProductionSchedule.h"
#include "economy/SpecialNumber.h"

class BoardManager;
class GameController;
class LevelManager;
class PlantTree;

class Production {
 public:
  static constexpr double AutoTapInterval = 0.1;

  // What the board's view shows of a frame's production: only trees on screen are asked about.
  class Observer {
   public:
    virtual ~Observer() = default;
    // Whether the floor's trees are on screen and show what they make.
    virtual bool Shows(int floor) const = 0;
    // A tree's once-a-second production (already credited).
    virtual void Produced(int floor, int slot, SpecialNumber produced) = 0;
    // A tree's auto-tap (already credited): the oxygen draw for its number.
    virtual void AutoTapped(int floor, int slot, SpecialNumber oxygen) = 0;
  };

  Production(GameController& wallet, LevelManager& level);

  // A tap: coins and oxygen of one draw.
  SpecialNumber Credit(const PlantTree& tree);

  // The board's production due at `now` (game clock): every grown tree whose second has come
  // yields one draw, and while the auto-tap runs, one tick every AutoTapInterval yields, for every
  // grown tree, the oxygen of one draw and the coins of a second, independent one. A tick begins
  // on the lowest floors and reaches the top by the end of its interval (at once when a frame is
  // as long as the interval); a tick not swept whole when the next begins is finished first. The
  // frame's coins and oxygen are credited once; `observer` (may be null) hears of the trees it
  // shows.
  void CreditBoard(const BoardManager& board, double now, Observer* observer);

  // Gold rain's auto-tap: the first tick comes with the next frame's production.
  void StartAutoTap(double now);
  void StopAutoTap() { autoTapping = false; }
  bool AutoTapping() const { return autoTapping; }

  // The schedule of the board's slots, filled as the board grows.
  const ProductionSchedule& Schedule() const { return schedule; }

 private:
  void ScheduleNewFloors(const BoardManager& board, double now);
  // The share of the current tick's sweep due by the end of the frame at `now`.
  void SweepAutoTap(const BoardManager& board, double now, Observer* observer, double& coins, double& oxygen);
  void AutoTapFloors(const BoardManager& board, int first, int end, Observer* observer, double& coins, double& oxygen);

  GameController& wallet;
  LevelManager& level;
  ProductionSchedule schedule;
  int scheduledFloors = 0;
  bool autoTapping = false;
  double nextAutoTap = 0;
  // The tick being swept: its next floor (-1: none) and when it was due.
  int sweepFloor = -1;
  double sweepStart = 0;
  double lastCredit = -1;  // the game clock of the last CreditBoard; -1: none yet
};
