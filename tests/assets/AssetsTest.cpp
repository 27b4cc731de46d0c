// Checks the art, sound and fonts the game ships: everything loads with the libraries the game
// draws and plays with, and every name the tree table promises is there.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Loads the shipped pictures, sounds and fonts with the SDL libraries and measures the results, so
// a file that opens but comes out blank, cut off, silent or too long is caught as well as a
// missing one. Pictures, clips, the tree table and the docs are read from the source tree, while
// the fonts are taken from beside the built binary. Helpers list files, read text and measure
// coverage for the picture tests. The audio tests share a fixture that opens the mixer first,
// because clip lengths and samples are read in the device's format.
const fs::path AssetsRoot{OXYGROVE_SOURCE_ASSETS};
// Relies on the assets path having no trailing separator: the parent of a path that ends in one is
// the same folder, not the one above.
const fs::path SourceRoot = AssetsRoot.parent_path();
const fs::path BuildRoot = fs::path{OXYGROVE_BINARY}.parent_path();

// A file that cannot be opened gives an empty string and no error. Callers use that as their test
// for a missing file, and the JSON parser throws on it.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The extension includes its dot and is compared case by case. A missing folder gives an empty
// list, and the sort fixes the order, since directory iteration promises none.
std::vector<fs::path> FilesWithExtension(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Share of pixels that are not fully transparent: an SVG the loader cannot read comes out blank.
double CoveredShare(SDL_Surface* surface) {
  // RGBA32 puts the bytes in memory as red, green, blue, alpha on either byte order, so alpha is
  // the fourth byte of each pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // A failed conversion counts as blank, which the caller's threshold then rejects.
  if (!rgba) return 0.0;
  long covered = 0;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, since a surface may pad its rows beyond four bytes a pixel.
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] > 0) ++covered;
  }
  const double share = double(covered) / double(rgba->w * rgba->h);
  SDL_FreeSurface(rgba);
  return share;
}

// A missing table or a tree without a slug throws, which ends the calling test as failed instead
// of giving a short list.
std::vector<std::string> TreeSlugs() {
  const auto table = nlohmann::json::parse(ReadFile(SourceRoot / "tools/art/trees.json"));
  std::vector<std::string> slugs;
  for (const auto& tree : table.at("trees")) slugs.push_back(tree.at("slug").get<std::string>());
  return slugs;
}

}  // namespace

TEST(AssetsTest, EverySvgRastersVisiblyAtTwoSizes) {
  const auto files = FilesWithExtension(AssetsRoot / "art", ".svg");
  // Without this count an empty folder would pass, as the loop would have nothing to check.
  ASSERT_GT(files.size(), 300u) << "art missing under " << AssetsRoot / "art";
  // The loader keeps the picture's proportions: it fills the requested box along one side
  // (rounding may give one pixel more).
  const std::vector<std::pair<int, int>> sizes{{32, 32}, {400, 400}};
  for (const auto& file : files) {
    for (const auto& [width, height] : sizes) {
      SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
      ASSERT_NE(rw, nullptr) << file;
      SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
      // The sized SVG loader does not close its source, so the stream is closed here, before the
      // result is examined and on failure too.
      SDL_RWclose(rw);
      if (!surface) {
        ADD_FAILURE() << file << " did not load at " << width << "x" << height << ": " << IMG_GetError();
        // The other size and the remaining files are still tried, so one run lists every picture
        // that does not load.
        continue;
      }
      EXPECT_LE(surface->w, width + 1) << file;
      EXPECT_LE(surface->h, height + 1) << file;
      // One filled side is enough: a picture of 240 by 300 asked for at 32 by 32 comes out about
      // 26 by 32, filling only the height.
      EXPECT_TRUE(surface->w >= width - 1 || surface->h >= height - 1)
          << file << " came out " << surface->w << "x" << surface->h;
      // At 32 by 32 there are 1024 pixels, so 10 covered ones give 0.0098 and fail, while 11 give
      // 0.0107 and pass.
      EXPECT_GT(CoveredShare(surface), 0.01) << file << " rasterises blank at " << width << "x" << height;
      SDL_FreeSurface(surface);
    }
  }
}

TEST(AssetsTest, SvgUsesOnlyWhatTheGameLoaderDraws) {
  // The game's loader skips these silently, and reads bare gradient numbers as user units
  // instead of fractions of the shape, so such a gradient collapses to its last colour.
  const std::regex unsupported(R"(<(text|filter|mask|clipPath|use|image|pattern|style)[\s>])");
  const std::regex gradient(R"(<(linear|radial)Gradient[^>]*>)");
  // Matches only values made wholly of digits, dots and minus signs: x1="0" is caught, x1="50%" is
  // not. The leading whitespace keeps r from matching the end of a longer attribute name.
  const std::regex bareGeometry(R"(\s(x1|y1|x2|y2|cx|cy|r|fx|fy)="[-0-9.]+")");
  for (const auto& file : FilesWithExtension(AssetsRoot / "art", ".svg")) {
    const std::string text = ReadFile(file);
    EXPECT_FALSE(std::regex_search(text, unsupported)) << file << " uses an element the game does not draw";
    // The iterator points into the text it searches, so the text has to be a named string that
    // outlives the loop.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), gradient); it != std::sregex_iterator(); ++it) {
      const std::string tag = it->str();
      EXPECT_FALSE(std::regex_search(tag, bareGeometry)) << file << ": gradient geometry needs percentages: " << tag;
    }
  }
}

TEST(AssetsTest, EveryTreeOfTheTableHasItsSkinsAndIcons) {
  const auto slugs = TreeSlugs();
  // A changed count is reported without stopping the loop. With 24 trees, five skins and two names
  // for each skin, 240 files are looked for.
  EXPECT_EQ(slugs.size(), 24u);
  for (const auto& slug : slugs) {
    for (int skin = 1; skin <= 5; ++skin) {
      for (const std::string& name : {slug + "_" + std::to_string(skin), slug + "_icon_" + std::to_string(skin)})
        EXPECT_TRUE(fs::exists(AssetsRoot / "art/trees" / (name + ".svg"))) << "missing trees/" << name;
    }
  }
}

TEST(AssetsTest, PlantedTreesStayInsideTheirCanvas) {
  // A crown or branch running into the canvas edge shows as a straight cut on the board.
  const int width = 240, height = 300;
  for (const auto& slug : TreeSlugs()) {
    for (int skin = 1; skin <= 5; ++skin) {
      const fs::path file = AssetsRoot / "art/trees" / (slug + "_" + std::to_string(skin) + ".svg");
      SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
      ASSERT_NE(rw, nullptr) << file;
      SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, width, height);
      SDL_RWclose(rw);
      ASSERT_NE(loaded, nullptr) << file;
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      // The conversion made a separate surface, so the loaded one can go at once, even when the
      // conversion failed.
      SDL_FreeSurface(loaded);
      ASSERT_NE(rgba, nullptr);
      auto alpha = [&](int x, int y) { return static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3]; };
      // Counts pixels with alpha above 160 along the top row and both side columns; fainter edge
      // pixels are tolerated. The bottom row is left out except for its two corners, which belong
      // to the side columns.
      int solidOnEdge = 0;
      for (int x = 0; x < rgba->w; ++x) solidOnEdge += alpha(x, 0) > 160;
      for (int y = 0; y < rgba->h; ++y) solidOnEdge += (alpha(0, y) > 160) + (alpha(rgba->w - 1, y) > 160);
      EXPECT_EQ(solidOnEdge, 0) << file << " touches the edge of its canvas";
      SDL_FreeSurface(rgba);
    }
  }
}

TEST(AssetsTest, ArtNamesListedInTheDocsExist) {
  // docs/art.md is what other code reads to pick names: every `group/name` it lists must be real.
  const std::string doc = ReadFile(SourceRoot / "docs/art.md");
  ASSERT_FALSE(doc.empty());
  // The first group is the path without its backticks, which with .svg added is the file to find.
  // Names with capitals or hyphens do not match and are not counted.
  const std::regex name(R"(`((app|board|effects|icons|ui|trees)/[a-z0-9_]+)`)");
  int listed = 0;
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), name); it != std::sregex_iterator(); ++it) {
    ++listed;
    EXPECT_TRUE(fs::exists(AssetsRoot / "art" / ((*it)[1].str() + ".svg")))
        << (*it)[1].str() << " is listed but missing";
  }
  // Guards against a doc in which the pattern finds nothing, which would otherwise pass with no
  // name checked.
  EXPECT_GT(listed, 0);
}

TEST(AssetsTest, NineSliceBordersFitTheirPieces) {
  const auto table = nlohmann::json::parse(ReadFile(AssetsRoot / "art/ui/nine_slice.json"));
  ASSERT_FALSE(table.empty());
  for (const auto& [name, piece] : table.items()) {
    const std::string svg = ReadFile(AssetsRoot / "art/ui" / (name + ".svg"));
    ASSERT_FALSE(svg.empty()) << name << " has borders but no art";
    const int width = piece.at("size").at(0), height = piece.at("size").at(1);
    // The viewBox must be spelled with a zero origin, single spaces and whole numbers: a size of
    // 48 by 32 needs "0 0 48 32", and commas or decimals would not match.
    EXPECT_NE(svg.find("viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\""),
              std::string::npos)
        << name << ": size differs from the art";
    const int left = piece.at("left"), right = piece.at("right"), top = piece.at("top"), bottom = piece.at("bottom");
    EXPECT_TRUE(left > 0 && right > 0 && top > 0 && bottom > 0) << name;
    // Borders may meet but not overlap: on a width of 48, 24 and 24 pass while 24 and 25 fail.
    EXPECT_LE(left + right, width) << name;
    EXPECT_LE(top + bottom, height) << name;
  }
}

// Opens and closes an audio device around each test. The mixer converts a clip to the device's
// format as it loads it, so a device must be open first and its real format known.
class AssetsAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the audio subsystem starts, which is when the driver is picked. The last argument
    // keeps a driver already named in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    // The opened device may differ from what was asked for, so the lengths are worked out from
    // what it reports.
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  }
  void TearDown() override {
    // The mixer is closed before the subsystem it runs on.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // The chunk's length is in bytes of converted sound. With 16-bit stereo a frame takes 4 bytes,
  // so 176400 bytes at 44100 Hz are one second. The three fields must have been filled by SetUp,
  // or this divides by zero.
  double Seconds(const Mix_Chunk* chunk) const {
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return double(chunk->alen) / double(bytesPerFrame) / double(frequency);
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
};

TEST_F(AssetsAudioTest, EveryClipLoadsWithItsExpectedLength) {
  struct Clip {
    std::string name;
    double minSeconds;
    double maxSeconds;
  };
  // The tap cue repeats with every tap, so it stays short; the music loops and needs body.
  const std::vector<Clip> clips{{"button", 0.03, 0.5},
                                {"buttonX10", 0.03, 0.6},
                                {"button_Upgrade", 0.03, 1.0},
                                {"click_Tab", 0.03, 0.5},
                                {"show_Hide_Tab", 0.05, 1.0},
                                {"collect_Oxy", 0.05, 1.5},
                                {"noti_For_Tab", 0.05, 1.5},
                                {"move_Tree", 0.05, 1.0},
                                {"tap_To_Tree", 0.02, 0.15},
                                {"txt_X3", 0.05, 1.5},
                                {"progress_Level_Up_completed", 0.1, 2.0},
                                {"levelup", 0.2, 3.0},
                                {"show_Hide_Popup", 0.05, 1.0},
                                {"unlock_Board", 0.1, 2.0},
                                {"loop_gold_rain", 1.0, 20.0},
                                {"loop_ghost_farmer", 1.0, 20.0},
                                {"loop_critical_boost", 1.0, 20.0},
                                {"music", 30.0, 300.0}};
  for (const auto& clip : clips) {
    const fs::path file = AssetsRoot / "audio" / (clip.name + ".ogg");
    // The whole clip is decoded into memory, the music included, so its byte count gives the full
    // playing time.
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
      ADD_FAILURE() << file << ": " << Mix_GetError();
      continue;
    }
    const double seconds = Seconds(chunk);
    EXPECT_GE(seconds, clip.minSeconds) << clip.name;
    EXPECT_LE(seconds, clip.maxSeconds) << clip.name;
    Mix_FreeChunk(chunk);
  }
}

TEST_F(AssetsAudioTest, ClipsNeverClip) {
  for (const auto& file : FilesWithExtension(AssetsRoot / "audio", ".ogg")) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    ASSERT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
    // The cast below is right only for signed 16-bit samples in native byte order.
    ASSERT_EQ(format, AUDIO_S16SYS);
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    const size_t count = chunk->alen / sizeof(Sint16);
    int peak = 0;
    // Samples are widened to int before abs, as -32768 has no positive counterpart in 16 bits;
    // here it becomes 32768 and fails the limit. Both channels are scanned together.
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    EXPECT_LT(peak, 32700) << file << " reaches full scale";
    EXPECT_GT(peak, 3000) << file << " is nearly silent";
    Mix_FreeChunk(chunk);
  }
}

TEST(AssetsFontsTest, BuildCarriesTheFontAndItsFallback) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  const fs::path fonts = BuildRoot / "assets/fonts";
  for (const char* name :
       {"Quicksand-Light", "Quicksand-Regular", "Quicksand-Medium", "Quicksand-Bold", "DejaVuSans"}) {
    TTF_Font* font = TTF_OpenFont((fonts / (std::string(name) + ".ttf")).string().c_str(), 24);
    EXPECT_NE(font, nullptr) << name << ": " << TTF_GetError();
    // The null check lets the loop report a missing font and go on to the others.
    if (font) TTF_CloseFont(font);
  }
  // The fallback is there for what the rounded face lacks, such as the check mark and arrows.
  TTF_Font* main = TTF_OpenFont((fonts / "Quicksand-Regular.ttf").string().c_str(), 24);
  TTF_Font* fallback = TTF_OpenFont((fonts / "DejaVuSans.ttf").string().c_str(), 24);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(fallback, nullptr);
  // Shows that the glyph query works on the main font before its answers about rarer characters
  // are relied on.
  EXPECT_TRUE(TTF_GlyphIsProvided32(main, U'a'));
  for (char32_t glyph : {U'\u2713', U'\u2192'}) {
    // The fallback is asked only for a glyph the main font lacks, so adding the glyph to the main
    // font keeps this passing.
    if (!TTF_GlyphIsProvided32(main, glyph)) {
      EXPECT_TRUE(TTF_GlyphIsProvided32(fallback, glyph)) << int(glyph);
    }
  }
  // Fonts are closed before the library shuts down, since closing one afterwards is not allowed.
  TTF_CloseFont(main);
  TTF_CloseFont(fallback);
  TTF_Quit();
}
