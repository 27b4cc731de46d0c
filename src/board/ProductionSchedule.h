#pragma once
// When each slot of the board produces next: one deadline per slot on the game clock, kept in a
// min-heap, so a frame touches only the slots that are due and never the whole board. Every slot
// is due once a period at a phase of its own, whether or not a tree stands there; what a slot
// yields is for the caller to decide. Allocates nothing once every slot has been added.
#include <algorithm>
#include <cstddef>
#include <vector>

class ProductionSchedule {
 public:
  static constexpr double Period = 1.0;

  struct Entry {
    double deadline;
    int floor;
    int slot;
  };

  void Add(int floor, int slot, double deadline);
  // Adds many slots at once, ordered in one pass rather than one insertion each.
  template <typename Deadline>
  void AddFloors(int firstFloor, int endFloor, int slotsPerFloor, Deadline&& deadline) {
    heap.reserve(heap.size() + static_cast<size_t>(endFloor - firstFloor) * static_cast<size_t>(slotsPerFloor));
    for (int floor = firstFloor; floor < endFloor; ++floor)
      for (int slot = 0; slot < slotsPerFloor; ++slot) heap.push_back({deadline(floor, slot), floor, slot});
    std::make_heap(heap.begin(), heap.end(), Later);
  }
  void Clear() { heap.clear(); }
  size_t Size() const { return heap.size(); }
  // The next deadline; only meaningful when the schedule holds a slot.
  double NextDeadline() const { return heap.front().deadline; }

  // Calls due(floor, slot) once for every deadline reached at `now` (a slot late by several
  // periods is called once per period), each slot then due one period after its deadline.
  template <typename Due>
  void RunDue(double now, Due&& due) {
    while (!heap.empty() && heap.front().deadline <= now + Epsilon) {
      std::pop_heap(heap.begin(), heap.end(), Later);
      Entry& entry = heap.back();
      due(entry.floor, entry.slot);
      entry.deadline += Period;
      std::push_heap(heap.begin(), heap.end(), Later);
    }
  }

 private:
  // A deadline that the clock reaches up to rounding counts as reached.
  static constexpr double Epsilon = 1e-6;
  static bool Later(const Entry& a, const Entry& b) { return a.deadline > b.deadline; }
  std::vector<Entry> heap;
};
