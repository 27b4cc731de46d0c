#include "platform/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/log/Log.h"

namespace {

constexpr int Padding = 1;  // transparent pixels between glyphs, so no sampling reaches a neighbour
constexpr uint32_t Replacement = 0xFFFD;

uint64_t Key(uint32_t fontIndex, uint32_t codepoint) { return (static_cast<uint64_t>(fontIndex) << 32) | codepoint; }

// Writes `codepoint` as UTF-8 and a terminating zero (at most 5 bytes); false for no code point.
bool EncodeUtf8(uint32_t codepoint, char* out) {
  if (codepoint < 0x80) {
    out[0] = static_cast<char>(codepoint), out[1] = 0;
  } else if (codepoint < 0x800) {
    out[0] = static_cast<char>(0xC0 | (codepoint >> 6)), out[1] = static_cast<char>(0x80 | (codepoint & 0x3F));
    out[2] = 0;
  } else if (codepoint < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (codepoint >> 12)), out[1] = static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (codepoint & 0x3F)), out[3] = 0;
  } else if (codepoint <= 0x10FFFF) {
    out[0] = static_cast<char>(0xF0 | (codepoint >> 18)), out[1] = static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)), out[3] = static_cast<char>(0x80 | (codepoint & 0x3F));
    out[4] = 0;
  } else {
    return false;
  }
  return true;
}

bool Blank(uint32_t codepoint) { return codepoint == ' ' || codepoint == '\t' || codepoint == 0xA0; }

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* nativeRenderer, void (*flush)(void*), void* flushOwner)
    : native(nativeRenderer), flushDrawn(flush), owner(flushOwner) {
  MakeTexture(StartSize);
}

void GlyphAtlas::MakeTexture(int side) {
  if (texture) SDL_DestroyTexture(texture);
  size = side;
  texture = SDL_CreateTexture(native, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
  if (!texture) {
    Log::Error("GlyphAtlas: no texture for text ({}); labels will not show", SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const std::vector<uint32_t> clear(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
  SDL_UpdateTexture(texture, nullptr, clear.data(), size * 4);
}

GlyphAtlas::~GlyphAtlas() {
  if (texture) SDL_DestroyTexture(texture);
}

uint32_t GlyphAtlas::NextCodepoint(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  uint32_t codepoint = 0;
  if ((lead & 0xE0) == 0xC0) extra = 1, codepoint = lead & 0x1F;
  else if ((lead & 0xF0) == 0xE0) extra = 2, codepoint = lead & 0x0F;
  else if ((lead & 0xF8) == 0xF0) extra = 3, codepoint = lead & 0x07;
  else return Replacement;
  for (int i = 0; i < extra; ++i) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return Replacement;
    codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return codepoint > 0x10FFFF ? Replacement : codepoint;
}

uint32_t GlyphAtlas::FontIndex(TTF_Font* font) {
  if (font == lastFont) return lastFontIndex;
  auto found = fontIndices.find(font);
  if (found == fontIndices.end()) found = fontIndices.emplace(font, static_cast<uint32_t>(fontIndices.size())).first;
  lastFont = font;
  lastFontIndex = found->second;
  return lastFontIndex;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(TTF_Font* font, uint32_t codepoint) {
  if (!font) return nullptr;
  const uint64_t key = Key(FontIndex(font), codepoint);
  if (auto found = glyphs.find(key); found != glyphs.end()) return &found->second;
  if (!TTF_GlyphIsProvided32(font, codepoint)) {
    // Drawn as the font's replacement mark, kept under this code point too.
    if (codepoint == Replacement || codepoint == '?') return nullptr;
    const Glyph* mark = Find(font, TTF_GlyphIsProvided32(font, Replacement) ? Replacement : '?');
    return mark ? &glyphs.insert_or_assign(key, *mark).first->second : nullptr;
  }
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return nullptr;
  Glyph glyph;
  glyph.advance = advance;
  glyph.offsetX = std::min(0, minX);
  glyph.right = std::max(advance, maxX);
  if (!Blank(codepoint) && texture) {
    // Rasterised as the font library draws a one-glyph text: the line's full height, starting at
    // the pen or at the leftmost pixel, whichever is further left.
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (surface) {
      SDL_Surface* pixels = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_Rect place{};
      if (pixels && Place(pixels->w, pixels->h, place)) {
        SDL_UpdateTexture(texture, &place, pixels->pixels, pixels->pitch);
        glyph.source = place;
      } else if (pixels) {
        Log::Warning("GlyphAtlas: a glyph of {}x{} pixels is larger than the whole texture", pixels->w, pixels->h);
      }
      if (pixels != surface) SDL_FreeSurface(pixels);
      SDL_FreeSurface(surface);
    }
  }
  glyphs.insert_or_assign(key, glyph);
  // Preparing may empty the texture: the glyph is looked up again after it.
  if (codepoint >= '0' && codepoint <= '9') PrepareNumbers(font);
  return Find(font, codepoint);
}

void GlyphAtlas::PrepareNumbers(TTF_Font* font) {
  const uint32_t index = FontIndex(font);
  if (index < numbersPrepared.size() && numbersPrepared[index]) return;
  if (index >= numbersPrepared.size()) numbersPrepared.resize(index + 1, false);
  numbersPrepared[index] = true;
  // Counters and floating numbers change every frame: every pair they can show is shaped at once,
  // so that no later frame meets a new one.
  constexpr std::string_view Figures = "0123456789.,+-";
  constexpr std::string_view Suffixes = "KMBTkmbt%";
  for (char first : Figures) {
    for (char second : Figures) Kerning(font, static_cast<uint8_t>(first), static_cast<uint8_t>(second));
    if (first >= '0' && first <= '9')
      for (char suffix : Suffixes) Kerning(font, static_cast<uint8_t>(first), static_cast<uint8_t>(suffix));
  }
}

bool GlyphAtlas::Place(int width, int height, SDL_Rect& place) {
  if (width + Padding > MaxSize || height + Padding > MaxSize) return false;
  if (shelfX + width + Padding > size) {
    shelfY += shelfHeight;
    shelfX = 0;
    shelfHeight = 0;
  }
  if (shelfY + height + Padding > size || width + Padding > size) Empty();
  place = {shelfX, shelfY, width, height};
  shelfX += width + Padding;
  shelfHeight = std::max(shelfHeight, height + Padding);
  return true;
}

void GlyphAtlas::Empty() {
  // Quads queued so far still point at the old glyphs.
  if (flushDrawn) flushDrawn(owner);
  // A texture that is still small grows instead: most games' text fits the smaller one.
  if (size < MaxSize) MakeTexture(size * 2);
  glyphs.clear();
  shelfX = shelfY = shelfHeight = 0;
  ++resets;
  Log::Info("GlyphAtlas: the text texture was full; glyphs are made again ({}x{} pixels)", size, size);
}

int GlyphAtlas::Kerning(TTF_Font* font, uint32_t previous, uint32_t codepoint) {
  if (!previous || codepoint > 0x1FFFFF || previous > 0x1FFFFF) return 0;
  const uint64_t key =
      (static_cast<uint64_t>(FontIndex(font)) << 42) | (static_cast<uint64_t>(previous) << 21) | codepoint;
  if (auto found = kernings.find(key); found != kernings.end()) return found->second;
  // The pair's width as the font library lays it out, against the two glyphs side by side.
  const Glyph* first = Find(font, previous);
  const Glyph firstGlyph = first ? *first : Glyph{};
  const Glyph* second = Find(font, codepoint);
  int kerning = 0;
  char pair[9] = {};
  if (first && second && EncodeUtf8(previous, pair) && EncodeUtf8(codepoint, pair + std::strlen(pair))) {
    int shaped = 0, height = 0;
    if (TTF_SizeUTF8(font, pair, &shaped, &height) == 0) {
      const int left = std::min({0, firstGlyph.offsetX, firstGlyph.advance + second->offsetX});
      const int right = std::max({firstGlyph.right, firstGlyph.advance + second->right});
      kerning = shaped - (right - left);
      // A pair whose second glyph reaches no further than the first says nothing of its place.
      if (firstGlyph.advance + second->right <= firstGlyph.right) kerning = 0;
    }
  }
  kernings.emplace(key, kerning);
  return kerning;
}

int GlyphAtlas::Measure(TTF_Font* font, std::string_view text) {
  int pen = 0, left = 0, right = 0;
  uint32_t previous = 0;
  for (size_t at = 0; at < text.size();) {
    const uint32_t codepoint = NextCodepoint(text, at);
    // The kerning first: finding a glyph may empty the texture, and the glyph is used after it.
    const int kerning = Kerning(font, previous, codepoint);
    const Glyph* glyph = Find(font, codepoint);
    if (!glyph) continue;
    pen += kerning;
    left = std::min(left, pen + glyph->offsetX);
    right = std::max(right, pen + glyph->right);
    pen += glyph->advance;
    previous = codepoint;
  }
  return std::max(right, pen) - left;
}
