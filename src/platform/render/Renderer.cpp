/*
 * Draws quads, triangles, sprites and text through an SDL renderer, gathering them into batches.
 * Drawing calls add vertices to one open batch as long as the texture stays the same; Flush sends
 * it, and code that changes the SDL state or frees a texture must send or drop the batch first.
 * BeginFrame sets the fit, the target and the base clip, and EndFrame presents and then trims the
 * sprite and text caches, which share one byte budget. Textures handed out belong to those caches,
 * so callers should ask again each frame instead of keeping them.
 */
#include "platform/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/resources/AssetFile.h"

namespace {

Renderer* current = nullptr;

constexpr const char* FallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Where a font missing from the assets may still be found under its own name.
constexpr const char* SystemFontFolders[] = {"/usr/share/fonts/truetype/quicksand", "/usr/share/fonts/truetype/dejavu"};

bool FileExists(const std::string& path) { return AssetFile::Readable(path); }

// The id takes the upper 32 bits, width and height 16 bits each: id 3 at 64x32 gives
// 0x0000000300400020.
uint64_t SpriteKey(uint32_t spriteId, int width, int height) {
  return (static_cast<uint64_t>(spriteId) << 32) | (static_cast<uint64_t>(width & 0xFFFF) << 16) |
         static_cast<uint64_t>(height & 0xFFFF);
}

// An id is the index of its name in names, and ids maps back; id 0 is the empty name. The
// transparent hash lets a string_view be looked up without building a string.
struct SpriteNames {
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  std::vector<std::string> names{""};
  std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> ids{{"", 0}};
};

SpriteNames& Names() {
  static SpriteNames names;
  return names;
}

SDL_Surface* LoadSvg(const std::string& path, int widthPx, int heightPx) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, widthPx, heightPx);
  SDL_RWclose(file);
  return surface;
}

// The SVG keeps its aspect ratio and fits inside the asked size. When the drawn box has another
// shape, rasterise it again so that it covers the box instead: drawing then only shrinks it, and
// it stays sharp along both axes.
SDL_Surface* RasteriseSvg(const std::string& path, int widthPx, int heightPx) {
  // For square art in a 200x100 box the first pass gives 100x100; the width is short, so the
  // second asks for 200 wide and gets 200x200. A side of zero is worked out from the aspect ratio.
  SDL_Surface* surface = LoadSvg(path, widthPx, heightPx);
  if (!surface || (surface->w >= widthPx && surface->h >= heightPx)) return surface;
  const bool widthShort = surface->w < widthPx;
  SDL_FreeSurface(surface);
  return widthShort ? LoadSvg(path, widthPx, 0) : LoadSvg(path, 0, heightPx);
}

size_t TextureBytes(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }

// SDL's software renderer draws into the window's own surface, which still holds the frame after
// it is presented; a GPU renderer's back buffer is undefined after present.
bool KeepsPresentedFrame(SDL_Renderer* native) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(native, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
         SDL_RenderGetWindow(native) != nullptr;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect result{};
  if (!SDL_IntersectRect(&a, &b, &result)) result = {a.x, a.y, 0, 0};
  return result;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* nativeRenderer, std::string assets)
    : native(nativeRenderer), assetsRoot(std::move(assets)), drawsOnWindow(KeepsPresentedFrame(nativeRenderer)) {
  if (TTF_Init() == 0) {
    ttfStarted = true;
  } else {
    Log::Error("Renderer: the font library did not start: {}", TTF_GetError());
  }
  // The capture-free lambda turns into the plain function pointer the atlas takes. The atlas keeps
  // this, so the renderer must stay at one address.
  glyphs = std::make_unique<GlyphAtlas>(
      native, [](void* self) { static_cast<Renderer*>(self)->Flush(); }, this);
  // Fills clips, so that clips.back() is valid for drawing done before the first BeginFrame of the
  // caller.
  BeginFrame();
}

Renderer::~Renderer() {
  // Quads still waiting are dropped, so nothing is sent with textures about to be destroyed.
  batchOpen = false;
  if (current == this) current = nullptr;
  for (auto& [key, entry] : sprites) SDL_DestroyTexture(entry.texture);
  for (auto& [key, entry] : texts) SDL_DestroyTexture(entry.texture);
  glyphs.reset();
  for (auto& [name, sizes] : fonts)
    for (auto& [size, font] : sizes)
      if (font) TTF_CloseFont(font);
  if (placeholder) SDL_DestroyTexture(placeholder);
  if (target) SDL_DestroyTexture(target);
  if (ttfStarted) TTF_Quit();
}

Renderer* Renderer::Current() { return current; }
void Renderer::SetCurrent(Renderer* renderer) { current = renderer; }

SDL_FPoint Renderer::CanvasToPixels(float canvasX, float canvasY) const {
  SDL_FPoint pixel{};
  fit.ToPixels(canvasX, canvasY, pixel.x, pixel.y);
  return pixel;
}

void Renderer::PixelsToCanvas(SDL_FPoint pixel, float& canvasX, float& canvasY) const {
  fit.ToCanvas(pixel.x, pixel.y, canvasX, canvasY);
}

// Window points and output pixels differ on high-density displays: 800 pixels across a 400-point
// window give 2. Without a window or a size the ratio is 1, so CanvasToWindowPoint can divide by
// it.
SDL_FPoint Renderer::PixelsPerWindowPoint() const {
  SDL_Window* window = SDL_RenderGetWindow(native);
  int width = 0, height = 0;
  if (window) SDL_GetWindowSize(window, &width, &height);
  if (width <= 0 || height <= 0 || fit.pixelWidth <= 0 || fit.pixelHeight <= 0) return {1, 1};
  return {static_cast<float>(fit.pixelWidth) / width, static_cast<float>(fit.pixelHeight) / height};
}

void Renderer::WindowPointToCanvas(float windowX, float windowY, float& canvasX, float& canvasY) const {
  const SDL_FPoint ratio = PixelsPerWindowPoint();
  fit.ToCanvas(windowX * ratio.x, windowY * ratio.y, canvasX, canvasY);
}

SDL_FPoint Renderer::CanvasToWindowPoint(float canvasX, float canvasY) const {
  const SDL_FPoint ratio = PixelsPerWindowPoint();
  const SDL_FPoint pixel = CanvasToPixels(canvasX, canvasY);
  return {pixel.x / ratio.x, pixel.y / ratio.y};
}

// Runs at each BeginFrame, so a resized output gets a new fit, and a new target when one is used.
// A target that could not be made is tried again next frame.
void Renderer::EnsureTarget() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(native, &width, &height) != 0 || width <= 0 || height <= 0) {
    width = std::max(width, 1);
    height = std::max(height, 1);
  }
  fit = CanvasFit::For(width, height);
  if (drawsOnWindow || (target && width == targetWidth && height == targetHeight)) return;
  SDL_SetRenderTarget(native, nullptr);
  if (target) SDL_DestroyTexture(target);
  target = SDL_CreateTexture(native, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) Log::Warning("Renderer: no off-screen target ({}); screenshots may be empty", SDL_GetError());
  targetWidth = width;
  targetHeight = height;
}

void Renderer::BeginFrame() {
  Flush();
  frameBatches = 0;
  frameQuads = 0;
  ++frame;
  EnsureTarget();
  if (target) SDL_SetRenderTarget(native, target);
  int x, y, width, height;
  fit.CanvasPixelRect(x, y, width, height);
  // Drops clips left over from the last frame; the one entry kept is the canvas area, which
  // PopClip does not remove.
  clips.assign(1, SDL_Rect{x, y, width, height});
  ApplyClip();
}

void Renderer::EndFrame() {
  Flush();
  if (target) {
    SDL_SetRenderTarget(native, nullptr);
    // The clip is lifted so that the copy also covers the margins around the canvas.
    SDL_RenderSetClipRect(native, nullptr);
    SDL_RenderCopy(native, target, nullptr, nullptr);
  }
  SDL_RenderPresent(native);
  // Done after the flush, so no queued quad can refer to a texture freed here.
  EvictOverBudget();
}

void Renderer::DropCachedTextures() {
  // Flushing also closes the batch, so the old pointer in batchTexture is not compared with a new
  // texture that may get the same address.
  Flush();
  for (auto& [key, entry] : sprites) SDL_DestroyTexture(entry.texture);
  sprites.clear();
  for (auto& [key, entry] : texts) SDL_DestroyTexture(entry.texture);
  texts.clear();
  cachedBytes = 0;
}

size_t Renderer::TextKeyHash::operator()(const TextKeyView& key) const {
  const size_t font = std::hash<std::string_view>()(key.font), text = std::hash<std::string_view>()(key.text);
  return text ^ (font * 0x9E3779B97F4A7C15ull) ^ (static_cast<size_t>(key.size) << 1);
}

// Frees entries unused for more than idleFrames, in the map's own order, and stops as soon as the
// budget is met. At frame 2000 with 1024 idle frames, an entry last used in frame 900 goes and one
// from frame 1000 stays.
template <class Cache>
void Renderer::EvictIdle(Cache& cache, int64_t idleFrames) {
  for (auto it = cache.begin(); it != cache.end() && cachedBytes > cacheBudget;) {
    if (frame - it->second.lastUsedFrame > idleFrames) {
      SDL_DestroyTexture(it->second.texture);
      cachedBytes -= TextureBytes(it->second.width, it->second.height);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

// Oldest first, roughly: each pass frees what was idle longer than half the previous bound, down
// to everything not drawn in this frame. Only a cache over its budget is walked at all.
void Renderer::EvictOverBudget() {
  for (int64_t idle = 1024; idle > 0 && cachedBytes > cacheBudget; idle /= 2) {
    EvictIdle(texts, idle);
    EvictIdle(sprites, idle);
  }
  // Textures used in this frame survive even this pass, so the caches can stay above the budget.
  if (cachedBytes > cacheBudget) {
    EvictIdle(texts, 0);
    EvictIdle(sprites, 0);
  }
}

void Renderer::Clear(Color color) {
  // Quads queued earlier go first, or they would appear on top of the cleared picture. SDL clears
  // the whole target, whatever the clip.
  Flush();
  SDL_SetRenderDrawColor(native, color.R8(), color.G8(), color.B8(), color.A8());
  SDL_RenderClear(native);
}

void Renderer::FillRect(const SDL_FRect& pixels, Color color) {
  // Tested on the rounded byte, so an alpha below about 0.002 is skipped too.
  if (color.A8() == 0) return;
  AddQuad(nullptr, pixels, 0, 0, 1, 1, color);
}

void Renderer::StartBatch(SDL_Texture* texture) const {
  Flush();
  batchTexture = texture;
  batchOpen = true;
}

// Sends the open batch as one SDL_RenderGeometry call and closes it; without an open batch it does
// nothing, so callers need not check. The vertex and index vectors are emptied and serve the next
// batch.
void Renderer::Flush() const {
  if (!batchOpen) return;
  batchOpen = false;
  if (batchIndices.empty()) return;
  if (batchTexture) {
    // The tint is already in the vertices; a modulation left by a rotated DrawTexture would colour
    // the quads a second time.
    SDL_SetTextureBlendMode(batchTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(batchTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTexture, 255);
  } else {
    SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(native, batchTexture, batchVertices.data(), static_cast<int>(batchVertices.size()),
                     batchIndices.data(), static_cast<int>(batchIndices.size()));
  ++frameBatches;
  if (recording) recording->push_back({batchTexture, clips.back(), batchVertices, batchIndices});
  batchVertices.clear();
  batchIndices.clear();
}

// Touching edges count as outside: with a clip from 0 to 100, a shape starting at x = 100 is
// skipped.
bool Renderer::OutsideClip(float x0, float y0, float x1, float y1) const {
  const SDL_Rect& clip = clips.back();
  return x1 <= static_cast<float>(clip.x) || y1 <= static_cast<float>(clip.y) ||
         x0 >= static_cast<float>(clip.x + clip.w) || y0 >= static_cast<float>(clip.y + clip.h);
}

void Renderer::AddQuad(SDL_Texture* texture, const SDL_FRect& r, float u0, float v0, float u1, float v1, Color tint) {
  // What the clip hides whole is not sent at all.
  if (OutsideClip(r.x, r.y, r.x + r.w, r.y + r.h)) return;
  if (!batchOpen || batchTexture != texture) StartBatch(texture);
  const SDL_Color c{tint.R8(), tint.G8(), tint.B8(), tint.A8()};
  // Indices count from the start of the batch: a second quad begins at vertex 4 and adds 4, 5, 6
  // and 4, 6, 7, two triangles sharing a diagonal.
  const int first = static_cast<int>(batchVertices.size());
  batchVertices.push_back({{r.x, r.y}, c, {u0, v0}});
  batchVertices.push_back({{r.x + r.w, r.y}, c, {u1, v0}});
  batchVertices.push_back({{r.x + r.w, r.y + r.h}, c, {u1, v1}});
  batchVertices.push_back({{r.x, r.y + r.h}, c, {u0, v1}});
  for (int i : {0, 1, 2, 0, 2, 3}) batchIndices.push_back(first + i);
  ++frameQuads;
}

void Renderer::DrawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  // The bounding box of all vertices is tested, so a shape is kept or skipped whole.
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  for (int i = 1; i < vertexCount; ++i) {
    x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
    y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
  }
  if (OutsideClip(x0, y0, x1, y1)) return;
  if (!batchOpen || batchTexture != texture) StartBatch(texture);
  const int first = static_cast<int>(batchVertices.size());
  batchVertices.insert(batchVertices.end(), vertices, vertices + vertexCount);
  // Callers number their vertices from 0; the shift fits them into the batch. The whole shape
  // counts as one in frameQuads.
  for (int i = 0; i < indexCount; ++i) batchIndices.push_back(first + indices[i]);
  ++frameQuads;
}

void Renderer::DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& targetRect, Color tint,
                           double angleDegrees, const SDL_FPoint* centre) {
  if (!texture || tint.a <= 0) return;
  // Upright textures join the batch. The source rectangle becomes texture coordinates in 0..1: x
  // 64 and width 32 in a 512-pixel texture give u from 0.125 to 0.1875.
  if (angleDegrees == 0) {
    int width = 1, height = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const SDL_Rect part = source ? *source : SDL_Rect{0, 0, width, height};
    const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    AddQuad(texture, targetRect, part.x / w, part.y / h, (part.x + part.w) / w, (part.y + part.h) / h, tint);
    return;
  }
  // Rotated textures are drawn at once, so the batch goes first to keep the drawing order. The
  // modulation set here stays on the texture until Flush or another rotated draw sets it anew.
  Flush();
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, tint.R8(), tint.G8(), tint.B8());
  SDL_SetTextureAlphaMod(texture, tint.A8());
  SDL_RenderCopyExF(native, texture, source, &targetRect, angleDegrees, centre, SDL_FLIP_NONE);
}

static bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Nested clips only shrink: 50,50,100,100 pushed inside 0,0,100,100 gives 50,50,50,50. An
// unchanged clip is pushed too, so that each PopClip has its match, but it does not break the
// batch.
void Renderer::PushClip(const SDL_Rect& pixels) {
  const SDL_Rect clip = Intersect(clips.back(), pixels);
  const bool changes = !SameRect(clip, clips.back());
  clips.push_back(clip);
  if (changes) ApplyClip();
}

void Renderer::PopClip() {
  // The base clip has to stay, as drawing reads clips.back() unchecked.
  if (clips.size() <= 1) {
    Log::Error("Renderer: PopClip without a matching PushClip");
    return;
  }
  const SDL_Rect popped = clips.back();
  clips.pop_back();
  if (!SameRect(popped, clips.back())) ApplyClip();
}

SDL_Rect Renderer::CurrentClip() const { return clips.back(); }

void Renderer::ApplyClip() {
  // Waiting quads were queued under the old clip, so they are drawn before SDL gets the new one.
  Flush();
  SDL_RenderSetClipRect(native, &clips.back());
}

bool Renderer::HasSprite(const std::string& name) const {
  return FileExists(assetsRoot + "/art/" + name + ".svg") || FileExists(assetsRoot + "/art/" + name + ".png");
}

// A name keeps its id for the life of the process, across all renderers. A new name is added
// whether or not there is art for it.
uint32_t Renderer::SpriteId(std::string_view name) {
  SpriteNames& names = Names();
  auto found = names.ids.find(name);
  if (found != names.ids.end()) return found->second;
  const auto id = static_cast<uint32_t>(names.names.size());
  names.names.emplace_back(name);
  names.ids.emplace(std::string(name), id);
  return id;
}

// An unknown id gives the empty name. The reference points into a vector and holds only until
// SpriteId adds another name.
const std::string& Renderer::SpriteName(uint32_t spriteId) {
  const SpriteNames& names = Names();
  return spriteId < names.names.size() ? names.names[spriteId] : names.names[0];
}

SDL_Texture* Renderer::Sprite(const std::string& name, int widthPx, int heightPx) {
  return Sprite(SpriteId(name), widthPx, heightPx);
}

// Cached by the asked size, so one sprite drawn at two sizes holds two textures. A failed load is
// not cached: the placeholder is returned, and the next call tries again.
SDL_Texture* Renderer::Sprite(uint32_t spriteId, int widthPx, int heightPx) {
  widthPx = std::max(widthPx, 1);
  heightPx = std::max(heightPx, 1);
  const uint64_t key = SpriteKey(spriteId, widthPx, heightPx);
  auto found = sprites.find(key);
  if (found != sprites.end()) {
    found->second.lastUsedFrame = frame;
    return found->second.texture;
  }
  const std::string& name = SpriteName(spriteId);
  SDL_Texture* texture = LoadSprite(name, widthPx, heightPx);
  ++spritesMade;
  if (!texture) return Placeholder();
  // The art may be rasterised larger than asked (it covers the box): count what it holds.
  int width = widthPx, height = heightPx;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  sprites[key] = {texture, width, height, frame};
  cachedBytes += TextureBytes(width, height);
  return texture;
}

// An SVG wins over a PNG. It is rasterised for the asked size, while a PNG keeps its own size and
// is scaled when drawn.
SDL_Texture* Renderer::LoadSprite(const std::string& name, int widthPx, int heightPx) {
  const std::string svg = assetsRoot + "/art/" + name + ".svg";
  const std::string png = assetsRoot + "/art/" + name + ".png";
  SDL_Surface* surface = nullptr;
  if (FileExists(svg)) {
    surface = RasteriseSvg(svg, widthPx, heightPx);
  } else if (FileExists(png)) {
    surface = IMG_Load(png.c_str());
  }
  if (!surface) {
    // insert tells whether the name is new, so a sprite asked for in every frame is reported once.
    if (reportedMissing.insert(name).second)
      Log::Error("Renderer: sprite '{}' could not be loaded from {}/art: {}", name, assetsRoot,
                 FileExists(svg) || FileExists(png) ? IMG_GetError() : "no such file");
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(native, surface);
  SDL_FreeSurface(surface);
  if (!texture) Log::Error("Renderer: sprite '{}' could not become a texture: {}", name, SDL_GetError());
  return texture;
}

// Kept outside the caches, so neither eviction nor DropCachedTextures frees it.
SDL_Texture* Renderer::Placeholder() {
  if (!placeholder) {
    placeholder = SDL_CreateTexture(native, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const uint32_t magenta = 0xFFFF00FFu;
    if (placeholder) SDL_UpdateTexture(placeholder, nullptr, &magenta, 4);
  }
  return placeholder;
}

// A null result is stored as well, so a font that fails to open is not tried again at that size.
TTF_Font* Renderer::Font(std::string_view name, int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  auto named = fonts.find(name);
  if (named != fonts.end())
    if (auto sized = named->second.find(pixelSize); sized != named->second.end()) return sized->second;
  const std::string path = FontFile(std::string(name));
  TTF_Font* font = ttfStarted ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
  if (!font && reportedMissing.insert("font-open:" + path).second)
    Log::Error("Renderer: font {} could not be opened: {}", path, TTF_GetError());
  if (named == fonts.end()) named = fonts.emplace(std::string(name), std::map<int, TTF_Font*>{}).first;
  named->second[pixelSize] = font;
  return font;
}

std::string Renderer::FontFile(const std::string& name) {
  const std::string bundled = assetsRoot + "/fonts/" + name + ".ttf";
  if (FileExists(bundled)) return bundled;
  for (const char* folder : SystemFontFolders) {
    const std::string system = std::string(folder) + "/" + name + ".ttf";
    if (FileExists(system)) return system;
  }
  if (reportedMissing.insert("font:" + name).second)
    Log::Warning("Renderer: font '{}' is not in {}/fonts; using DejaVu Sans", name, assetsRoot);
  return FallbackFont;
}

SDL_Texture* Renderer::TextTexture(std::string_view text, std::string_view fontName, int pixelSize, int& widthPx,
                                   int& heightPx) {
  widthPx = heightPx = 0;
  if (text.empty()) return nullptr;
  auto found = texts.find(TextKeyView{fontName, pixelSize, text});
  if (found != texts.end()) {
    found->second.lastUsedFrame = frame;
    widthPx = found->second.width;
    heightPx = found->second.height;
    return found->second.texture;
  }
  TTF_Font* font = Font(fontName, pixelSize);
  if (!font) return nullptr;
  // Rendered white so one texture serves every colour (tinted when drawn).
  const std::string owned(text);
  // A wrap width of 0 breaks lines at newlines only.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!surface) {
    Log::Error("Renderer: text '{}' could not be rendered: {}", text, TTF_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(native, surface);
  widthPx = surface->w;
  heightPx = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  texts.emplace(TextKey{std::string(fontName), pixelSize, owned}, CachedTexture{texture, widthPx, heightPx, frame});
  cachedBytes += TextureBytes(widthPx, heightPx);
  return texture;
}

void Renderer::DrawText(const std::string& text, const std::string& fontName, int pixelSize, Color color,
                        const SDL_FRect& box, TextAlign align) {
  int width = 0, height = 0;
  SDL_Texture* texture = TextTexture(text, fontName, pixelSize, width, height);
  if (!texture) return;
  float x = box.x;
  if (align == TextAlign::Centre) x = box.x + (box.w - width) / 2;
  if (align == TextAlign::Right) x = box.x + box.w - width;
  const float y = box.y + (box.h - height) / 2;
  // Whole pixels keep the glyphs sharp: 50 pixels of text centred in 101 would start at 25.5 and
  // are moved to 26.
  const SDL_FRect placed{std::round(x), std::round(y), static_cast<float>(width), static_cast<float>(height)};
  DrawTexture(texture, nullptr, placed, color);
}

bool Renderer::SavePng(const std::string& path) {
  Flush();
  // The frame is read where it was drawn: the target, or the window itself.
  int width = targetWidth, height = targetHeight;
  if (drawsOnWindow && SDL_GetRendererOutputSize(native, &width, &height) != 0) width = height = 0;
  if ((!target && !drawsOnWindow) || width <= 0 || height <= 0) {
    Log::Error("Renderer: no frame to save to {}", path);
    return false;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(native);
  if (target) SDL_SetRenderTarget(native, target);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  bool saved = false;
  if (surface &&
      SDL_RenderReadPixels(native, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0) {
    saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) Log::Error("Renderer: screenshot {} could not be written: {}", path, IMG_GetError());
  } else {
    Log::Error("Renderer: the frame could not be read back: {}", SDL_GetError());
  }
  if (surface) SDL_FreeSurface(surface);
  if (target) {
    SDL_SetRenderTarget(native, previous);
    // Within a frame the clip is set again, as SDL can drop it when a target is set.
    if (previous == target) ApplyClip();
  }
  return saved;
}
