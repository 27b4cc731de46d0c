#pragma once
// Glyphs of every font and size, rasterised once (white, tinted when drawn) into one shared texture,
// so that text costs no texture of its own: labels of any font batch with each other, and text that
// changes every frame (counters, floating numbers) is measured and drawn without allocating once
// its glyphs exist. When the texture is full it grows (up to MaxSize) or is emptied, and glyphs
// are rasterised again as they are next asked for.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

class GlyphAtlas {
 public:
  struct Glyph {
    SDL_Rect source{};  // in Texture(); empty for a glyph with no pixels (a space)
    int offsetX = 0;    // where the picture starts, from the pen position (negative left bearing)
    int advance = 0;    // how far the pen moves
    int right = 0;      // where the picture ends, from the pen position
  };

  // `flushDrawn` is called before the texture is emptied: quads already queued must reach the
  // screen with the glyphs they were made from.
  GlyphAtlas(SDL_Renderer* native, void (*flushDrawn)(void*), void* owner);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  SDL_Texture* Texture() const { return texture; }
  // The glyph of `codepoint` in `font`, rasterised on first use; null when the font has none.
  const Glyph* Find(TTF_Font* font, uint32_t codepoint);
  // How far `codepoint` moves from where `previous` left the pen, in pixels, as the font library
  // shapes the pair (its kerning, of the font's kerning table or its positioning rules); found once
  // per pair.
  int Kerning(TTF_Font* font, uint32_t previous, uint32_t codepoint);
  // The width in pixels `text` (UTF-8) takes on one line: from its leftmost to its rightmost pixel
  // or pen position.
  int Measure(TTF_Font* font, std::string_view text);
  // Times the texture was emptied (a measure for tests and benchmarks).
  int Resets() const { return resets; }

  // The texture starts small and doubles the first times it fills, up to its largest size.
  static constexpr int StartSize = 512;
  static constexpr int MaxSize = 1024;
  int TextureSize() const { return size; }

  // The next code point of UTF-8 `text` at `at`, which moves past it; a broken sequence is U+FFFD.
  static uint32_t NextCodepoint(std::string_view text, size_t& at);

 private:
  bool Place(int width, int height, SDL_Rect& place);
  void Empty();
  void MakeTexture(int side);
  uint32_t FontIndex(TTF_Font* font);
  // The glyphs of figures and the pairs they make, for a font's first figure.
  void PrepareNumbers(TTF_Font* font);

  SDL_Renderer* native;
  void (*flushDrawn)(void*);
  void* owner;
  SDL_Texture* texture = nullptr;
  std::unordered_map<TTF_Font*, uint32_t> fontIndices;  // a font's index is part of its glyphs' keys
  TTF_Font* lastFont = nullptr;                         // text asks for many glyphs of one font in a row
  uint32_t lastFontIndex = 0;
  std::unordered_map<uint64_t, Glyph> glyphs;
  std::unordered_map<uint64_t, int> kernings;  // by font index and both code points
  std::vector<bool> numbersPrepared;           // by font index
  int size = 0;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
  int resets = 0;
};
