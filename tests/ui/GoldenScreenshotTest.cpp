// The game's main screens against reference pictures: first start, the tree shop, the level-up
// popup and a locked floor with its price. A run of the real binary takes the screenshots; each
// must match its picture in tests/golden within a small tolerance (anti-aliasing, text edges).
// OXYGROVE_UPDATE_GOLDEN=1 writes the new screenshots as the references instead.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {
namespace fs = std::filesystem;

// A channel has to differ by more than this to count, so a difference of exactly 40 still matches.
constexpr int ChannelTolerance = 40;  // 0..255 per colour channel
// One pixel in a hundred may differ: a 100 x 100 picture passes with 100 differing pixels and
// fails with 101.
constexpr double AllowedDifferingShare = 0.01;

const char* const Shots[] = {"loop_first_start", "loop_shop_open", "loop_level_up_popup", "loop_locked_floor"};

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Returns null when loading or converting fails. Both pictures get the same four-byte layout,
// which DifferingShare needs to compare them byte by byte.
Surface LoadRgba(const fs::path& path) {
  Surface loaded(IMG_Load(path.string().c_str()));
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Share of pixels whose colour differs by more than the tolerance in any channel.
double DifferingShare(SDL_Surface* a, SDL_Surface* b) {
  // Pictures of different sizes count as wholly different, which also keeps the loops inside both
  // buffers.
  if (a->w != b->w || a->h != b->h) return 1.0;
  long differing = 0;
  for (int y = 0; y < a->h; ++y) {
    // Rows are found by pitch, not by width times four, because a surface may pad its rows.
    const auto* rowA = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
    const auto* rowB = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w * 4; x += 4)
      for (int c = 0; c < 3; ++c)
        if (std::abs(rowA[x + c] - rowB[x + c]) > ChannelTolerance) {
          // The break counts a pixel once, however many of its channels differ. Alpha is never
          // compared, as c stops at 2.
          ++differing;
          break;
        }
  }
  return static_cast<double>(differing) / (static_cast<double>(a->w) * a->h);
}

// The commands form one continuous game, so each picture depends on everything before it; moving
// or dropping a line changes the later shots.
std::string Script(const fs::path& out) {
  auto shot = [&out](const char* name) {
    return "screenshot \"" + (out / (std::string(name) + ".png")).string() + "\"\n";
  };
  return "dev finish-tutorial\nwait 2.5\n" + shot("loop_first_start") + "tap treeTabButton\nwait 0.7\n" +
         shot("loop_shop_open") +
         "tap TreeRow0/unlockButton\nwait 0.6\n"
         "tap 0/slot0/plantButton\nwait 1.3\n"
         "dev tree 0 1000 1\ntap 0/slot0/tree\nwait 1.2\n"
         "dev tree 0 1 1\ndev coins -1e300\n"
         "tap levelUpButton\nwait 0.6\n" +
         shot("loop_level_up_popup") +
         "tap collectButton\nwait 3\n"
         "dev level 20\ndev coins 1e6\nwait 1.5\n" +
         shot("loop_locked_floor");
}

TEST(GoldenScreenshotTest, TheMainScreensLookAsTheirReferences) {
  // The process id keeps runs that happen at the same time out of each other's folder.
  const fs::path folder = fs::path(::testing::TempDir()) / ("oxygrove-golden-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path script = folder / "shots.script";
  std::ofstream(script) << Script(folder);
  const std::string command = std::string("\"") + OXYGROVE_BINARY + "\" --headless --seed 1 --data-dir \"" +
                              (folder / "data").string() + "\" --script \"" + script.string() + "\" > \"" +
                              (folder / "out.txt").string() + "\" 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (folder / "out.txt");

  const fs::path golden = fs::path(OXYGROVE_TEST_DATA) / "golden";
  // Only the presence of the variable counts, so even a value of 0 turns updating on.
  const bool update = std::getenv("OXYGROVE_UPDATE_GOLDEN") != nullptr;
  bool allMatched = true;
  for (const char* name : Shots) {
    SCOPED_TRACE(name);
    const fs::path shot = folder / (std::string(name) + ".png");
    const fs::path reference = golden / (std::string(name) + ".png");
    ASSERT_TRUE(fs::exists(shot));
    if (update) {
      fs::create_directories(golden);
      fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
      // An update compares nothing, so allMatched stays true and the folder is removed at the end.
      continue;
    }
    Surface actual = LoadRgba(shot);
    Surface expected = LoadRgba(reference);
    ASSERT_TRUE(actual) << IMG_GetError();
    ASSERT_TRUE(expected) << "no reference " << reference;
    const double share = DifferingShare(actual.get(), expected.get());
    EXPECT_LE(share, AllowedDifferingShare) << "the screenshot is kept at " << shot;
    allMatched = allMatched && share <= AllowedDifferingShare;
  }
  // A mismatch keeps the folder with its screenshots, and so does a failed ASSERT, which returns
  // before this line.
  if (allMatched) fs::remove_all(folder);
}
}  // namespace
