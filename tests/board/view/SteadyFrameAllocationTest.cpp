// A steady frame of a full board under gold rain allocates nothing: the board's production, the
// floors' views and their numbers, bubbles and bounces reuse what the warm-up made. Allocations
// are counted by the test binary's counting allocator, `TestAllocations::Count()`; a build of
// the tests without one skips this test and says so.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "board/BoardItem.h"
#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "board/view/BoardViewWorld.h"
#include "core/SectionSettings.h"

namespace TestAllocations {
// Heap allocations of the process so far; defined by the counting allocator when it is linked.
__attribute__((weak)) uint64_t Count();
}  // namespace TestAllocations

namespace {

class SteadyFrameAllocationTest : public BoardViewWorld {};

TEST_F(SteadyFrameAllocationTest, AFullBoardUnderGoldRainAllocatesNothingInASteadyFrame) {
  if (&TestAllocations::Count == nullptr) GTEST_SKIP() << "no counting allocator linked into the tests";
  for (Tree* type : TreeManager::Instance()->Trees()) type->Plant();
  BoardManager& model = *BoardManager::Instance();
  while (model.CurrentBoardCount() < 300) model.CreateNewBoardItem();
  const auto& types = TreeManager::Instance()->Trees();
  size_t next = 0;
  for (const auto& floor : model.BoardItems()) {
    floor->UnLocked(true);
    for (BoardItemSlot& slot : floor->Slots()) {
      Tree* type = types[next++ % types.size()];
      slot.AddTree(std::make_shared<PlantTree>(type, type->Seed()));
    }
  }
  board->GetScrollRect()->SetVerticalNormalizedPosition(0.5f);
  SectionSettings::goldRainActivate = true;
  board->StartAutoTapOptimize();
  Seconds(5);  // warm-up: pools, caches and scratch lists reach their size
  const uint64_t before = TestAllocations::Count();
  Seconds(2);
  EXPECT_EQ(TestAllocations::Count() - before, 0u);
  SectionSettings::goldRainActivate = false;
}

}  // namespace
