// The game's own frame allocates nothing once warm: a full board under gold rain's auto-tap loop
// (trees tapped every few frames, their numbers and bubbles shown from the pools and hidden again,
// numbers that change as taps add up) allocates no more than SDL's renderer replaying the same
// frames' draws bare.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "../../bench/FullBoard.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiRenderer.h"
#include "support/AllocationCounter.h"
#include "support/BareReplay.h"

namespace {

constexpr int Floors = 40;
constexpr int WarmUpFrames = 600;  // ten seconds: every number the taps add up to has been drawn
constexpr int CountedFrames = 120;
constexpr size_t RoomPerFrame = 1024;  // batches recorded per frame without the list growing

}  // namespace

TEST(BoardFrameAllocationTest, AFullBoardUnderGoldRainAllocatesNoMoreThanTheBareRendererReplay) {
  FullBoard::GoldRainBoard board(Floors, "board allocations");
  board.Frames(WarmUpFrames);
  Renderer& renderer = board.Output();
  const uint64_t structure = GameObject::StructureVersion();

  // The counted frames are recorded as they run (which frames show how many effects is up to the
  // game's random draws), and replayed bare afterwards. Recording copies each batch's vertices and
  // indices once into room reserved beforehand: two allocations a batch, taken off the count.
  std::vector<std::vector<Renderer::Batch>> frames(CountedFrames);
  for (auto& batches : frames) batches.reserve(RoomPerFrame);
  AllocationScope game;
  for (int i = 0; i < CountedFrames; ++i) {
    renderer.RecordBatches(&frames[i]);
    board.Frames(1);
  }
  renderer.RecordBatches(nullptr);
  uint64_t recordingAllocations = 0;
  for (const auto& batches : frames) recordingAllocations += 2 * batches.size();
  const uint64_t gameAllocations = game.Count() - recordingAllocations;
  EXPECT_EQ(GameObject::StructureVersion(), structure) << "pooled effects shown and hidden keep the drawing lists";
  ASSERT_FALSE(frames.back().empty());
  for (const auto& batches : frames) ASSERT_LE(batches.size(), RoomPerFrame);

  const uint64_t bareAllocations = BareReplayAllocations(renderer, frames, Color::FromHex("#87C5E8"));

  RecordProperty("game_allocations", static_cast<int>(gameAllocations));
  RecordProperty("bare_allocations", static_cast<int>(bareAllocations));
  // SDL pools its queued commands and allocates a few more or fewer as the calls around the draws
  // differ (clip changes, targets; up to 17 over 120 frames on a loaded machine): a slack of one
  // allocation in four frames, which any allocation of the game's own per frame or per tap (gold
  // rain taps many trees a second) exceeds.
  EXPECT_LE(gameAllocations, bareAllocations + CountedFrames / 4)
      << "over " << CountedFrames << " frames of " << UiRenderer::LastDrawCount() << " graphics";
}
