/*
 * Appends a slot's deadline, then moves it into heap order.
 */
#include "board/ProductionSchedule.h"

void ProductionSchedule::Add(int floor, int slot, double deadline) {
  heap.push_back({deadline, floor, slot});
  std::push_heap(heap.begin(), heap.end(), Later);
}
