// What drawing the board costs as it grows: a full board (every floor unlocked, every slot
// planted, gold rain's auto-tap loop on) at 10, 300 and 3,000 floors, drawn headless by the
// software renderer. For each size, after a warm-up: the thread CPU time of a whole frame and of
// the drawing alone (the UI drawn into a frame without stepping the game), heap allocations per
// frame (the counting allocator is linked into this program), and per frame the graphics drawn,
// those a mask left out, and the geometry calls sent to SDL.
//
//   build/bench/oxygrove_draw_bench [floors...]      (default: 10 300 3000)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../FullBoard.h"
#include "../ThreadClock.h"
#include "board/view/BoardView.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiRenderer.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float FrameSeconds = 1.0f / 60;
constexpr int WarmUpFrames = 120;
constexpr int MeasuredFrames = 120;

struct Figures {
  double frameMs = 0, drawMs = 0;
  double rebuildDrawMs = 0;  // the drawing alone when the scene's shape changed before it
  double frameAllocations = 0, drawAllocations = 0;
  int drawn = 0, culled = 0, batches = 0;
  int changedFrames = 0;  // frames in which the scene's shape changed (the drawing lists are made again)
};

class DrawnBoard {
 public:
  explicit DrawnBoard(int floors) : board(floors, "board draw"), renderer(&board.Output()) {}

  void Frame() { board.Frames(1); }
  void Frames(int count) { board.Frames(count); }
  void DrawOnly() {
    renderer->BeginFrame();
    renderer->Clear(Color::FromHex("#87C5E8"));
    UiRenderer::Draw(*renderer);
    renderer->EndFrame();
  }

  Figures Measure() {
    Figures figures;
    Frames(WarmUpFrames);
    AllocationScope frameAllocations;
    double start = ThreadCpuMs();
    for (int i = 0; i < MeasuredFrames; ++i) {
      const uint64_t version = GameObject::StructureVersion();
      Frame();
      figures.changedFrames += GameObject::StructureVersion() != version ? 1 : 0;
    }
    figures.frameMs = (ThreadCpuMs() - start) / MeasuredFrames;
    figures.frameAllocations = static_cast<double>(frameAllocations.Count()) / MeasuredFrames;
    figures.drawn = UiRenderer::LastDrawCount();
#ifdef OXYGROVE_DRAW_STATS
    figures.culled = UiRenderer::LastCulledCount();
    figures.batches = renderer->FrameBatchCount();
#endif
    AllocationScope drawAllocations;
    start = ThreadCpuMs();
    for (int i = 0; i < MeasuredFrames; ++i) DrawOnly();
    figures.drawMs = (ThreadCpuMs() - start) / MeasuredFrames;
    figures.drawAllocations = static_cast<double>(drawAllocations.Count()) / MeasuredFrames;
#ifdef OXYGROVE_DRAW_STATS
    start = ThreadCpuMs();
    for (int i = 0; i < MeasuredFrames; ++i) {
      GameObject::HierarchyChanged();
      DrawOnly();
    }
    figures.rebuildDrawMs = (ThreadCpuMs() - start) / MeasuredFrames;
#endif
    return figures;
  }

 private:
  FullBoard::GoldRainBoard board;
  Renderer* renderer = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10, 300, 3000};
  std::printf(
      "| floors | frame ms | draw ms | draw ms, lists made again | allocations/frame | allocations/draw | drawn | "
      "culled | SDL calls | frames making the lists again |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
  for (int floors : sizes) {
    const double buildStart = ThreadCpuMs();
    DrawnBoard board(floors);
    const double buildSeconds = (ThreadCpuMs() - buildStart) / 1000;
    const Figures f = board.Measure();
    std::printf("| %d | %.2f | %.2f | %.2f | %.0f | %.0f | %d | %d | %d | %d of %d |   (built in %.1f s)\n", floors,
                f.frameMs, f.drawMs, f.rebuildDrawMs, f.frameAllocations, f.drawAllocations, f.drawn, f.culled,
                f.batches, f.changedFrames, MeasuredFrames, buildSeconds);
    std::fflush(stdout);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}
