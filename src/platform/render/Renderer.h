#pragma once
// Draws into the window's SDL_Renderer (a software one when headless). A screenshot reads back
// exactly the last frame: a renderer that keeps the presented frame in the window (SDL's software
// one) is drawn on directly and read from the window; any other (a GPU's back buffer is lost at
// present) draws into an off-screen target that is copied to the window on present. Sprites and text are cached as
// textures within a memory budget: art in steady use stays, and only when the cache outgrows the budget are the entries
// undrawn the longest freed. Quads are batched: consecutive draws of one texture (or of plain colour) go to SDL as one
// geometry call, flushed when the texture or the clip changes, before anything drawn another way,
// and at the end of the frame, so the drawing order stays as issued; a quad the clip hides whole
// is not sent. Looking a cached texture up allocates nothing: sprite names are interned once
// (SpriteId) and text is found by its views; labels draw from the shared glyph texture.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/CanvasFit.h"
#include "platform/render/Color.h"
#include "platform/render/GlyphAtlas.h"

class Renderer {
 public:
  enum class TextAlign { Left, Centre, Right };

  // `native` stays owned by the caller and must outlive the Renderer. `assetsRoot` holds art/ and fonts/.
  Renderer(SDL_Renderer* native, std::string assetsRoot);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  static Renderer* Current();  // null when no window exists (model tests)
  static void SetCurrent(Renderer* renderer);

  // The SDL renderer, for drawing directly: what was batched so far is drawn first.
  SDL_Renderer* Native() const {
    Flush();
    return native;
  }
  const std::string& AssetsRoot() const { return assetsRoot; }
  int PixelWidth() const { return fit.pixelWidth; }  // output size in pixels (HiDPI aware)
  int PixelHeight() const { return fit.pixelHeight; }

  // Canvas units (1080 x 1920 reference, y up) to pixels: fit, centred, margins filled.
  const CanvasFit& Fit() const { return fit; }
  float CanvasScale() const { return fit.scale; }
  SDL_FPoint CanvasToPixels(float canvasX, float canvasY) const;
  void PixelsToCanvas(SDL_FPoint pixel, float& canvasX, float& canvasY) const;
  // Mouse and touch events come in window points, which differ from pixels on HiDPI screens.
  SDL_FPoint PixelsPerWindowPoint() const;
  void WindowPointToCanvas(float windowX, float windowY, float& canvasX, float& canvasY) const;
  SDL_FPoint CanvasToWindowPoint(float canvasX, float canvasY) const;

  // The frame: BeginFrame fits the canvas to the current output size and clips to it;
  // EndFrame shows the frame and, over the cache's budget, frees what was not drawn the longest.
  void BeginFrame();
  void EndFrame();

  void Clear(Color color);  // the whole output, margins included
  void FillRect(const SDL_FRect& pixels, Color color);
  void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, Color tint,
                   double angleDegrees = 0, const SDL_FPoint* centre = nullptr);
  // Triangles in pixels, textured (`texture` may be null for plain colour), blended; batched.
  void DrawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount);
  // Sends what was batched to SDL.
  void Flush() const;
  // Batched draws sent to SDL since the frame began, and the quads and triangle sets they held
  // (a measure for tests and benchmarks).
  int FrameBatchCount() const { return frameBatches; }
  int FrameQuadCount() const { return frameQuads; }
  // A batch as it went to SDL, for replaying the very calls bare (tests and benchmarks).
  struct Batch {
    SDL_Texture* texture = nullptr;
    SDL_Rect clip{};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  // While set, every batch sent to SDL is also appended to `batches`; null stops recording.
  void RecordBatches(std::vector<Batch>* batches) { recording = batches; }
  void PushClip(const SDL_Rect& pixels);  // intersects with the current clip
  void PopClip();
  SDL_Rect CurrentClip() const;

  // <assets>/art/<name>.svg rasterised for this pixel size (<name>.png also accepted), cached by
  // (name, size). The SVG keeps its aspect ratio and covers the size: drawing it there only shrinks it. A missing
  // sprite logs one error and gives a magenta placeholder.
  SDL_Texture* Sprite(const std::string& name, int widthPx, int heightPx);
  SDL_Texture* Sprite(uint32_t spriteId, int widthPx, int heightPx);
  // A sprite name as a small number, the same for the whole run (0 is no sprite: "").
  static uint32_t SpriteId(std::string_view name);
  static const std::string& SpriteName(uint32_t spriteId);
  bool HasSprite(const std::string& name) const;
  // <assets>/fonts/<name>.ttf at this pixel size, cached (a look-up allocates nothing); the
  // system's font of that name, else DejaVu Sans, when the file is absent.
  TTF_Font* Font(std::string_view name, int pixelSize);
  // The glyphs labels are measured and drawn with, of every font, in one texture.
  GlyphAtlas& Glyphs() { return *glyphs; }

  // A line (or lines split at '\n') of text in `box`, vertically centred, aligned as asked.
  void DrawText(const std::string& text, const std::string& fontName, int pixelSize, Color color, const SDL_FRect& box,
                TextAlign align = TextAlign::Centre);
  // The text as a white texture (tint it when drawing); cached. Null for empty text or no font.
  SDL_Texture* TextTexture(std::string_view text, std::string_view fontName, int pixelSize, int& widthPx,
                           int& heightPx);

  bool SavePng(const std::string& path);  // screenshot of the last frame
  // True when frames are drawn straight onto the window (the renderer keeps the presented frame),
  // false when they go through the off-screen target.
  bool DrawsOnWindow() const { return drawsOnWindow; }

  // Frees every cached sprite and text texture when the system is short of memory; each is made
  // again when it is next drawn. Between frames only: a frame's draws hold its textures.
  void DropCachedTextures();
  size_t CachedTextureCount() const { return sprites.size() + texts.size(); }
  // Sprites rasterised so far (a look-up that found one cached does not count).
  size_t SpritesMade() const { return spritesMade; }
  // Pixel bytes of every cached sprite and text texture.
  size_t CachedTextureBytes() const { return cachedBytes; }

  // Bytes the cached textures may hold before the least recently drawn are freed; art drawn in the
  // current frame is always kept.
  void SetCacheBudget(size_t bytes) { cacheBudget = bytes; }
  size_t CacheBudget() const { return cacheBudget; }
  static constexpr size_t DefaultCacheBudget = size_t{24} << 20;

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int64_t lastUsedFrame = 0;
  };

  // Text textures are found by (font, size, text) views, so that a look-up builds no string.
  struct TextKey {
    std::string font;
    int size = 0;
    std::string text;
  };
  struct TextKeyView {
    std::string_view font;
    int size = 0;
    std::string_view text;
  };
  struct TextKeyHash {
    using is_transparent = void;
    size_t operator()(const TextKeyView& key) const;
    size_t operator()(const TextKey& key) const { return (*this)(TextKeyView{key.font, key.size, key.text}); }
  };
  struct TextKeyEqual {
    using is_transparent = void;
    static TextKeyView View(const TextKey& key) { return {key.font, key.size, key.text}; }
    static TextKeyView View(const TextKeyView& key) { return key; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const TextKeyView x = View(a), y = View(b);
      return x.size == y.size && x.font == y.font && x.text == y.text;
    }
  };

  SDL_Texture* LoadSprite(const std::string& name, int widthPx, int heightPx);
  SDL_Texture* Placeholder();
  std::string FontFile(const std::string& name);
  void EnsureTarget();
  void ApplyClip();
  // Frees what was undrawn for more than `idleFrames`, while the cache is over its budget.
  template <class Cache>
  void EvictIdle(Cache& cache, int64_t idleFrames);
  void EvictOverBudget();

  void AddQuad(SDL_Texture* texture, const SDL_FRect& target, float u0, float v0, float u1, float v1, Color tint);
  void StartBatch(SDL_Texture* texture) const;
  // True when the pixel box lies wholly outside the current clip.
  bool OutsideClip(float x0, float y0, float x1, float y1) const;

  SDL_Renderer* native;
  std::string assetsRoot;
  CanvasFit fit;
  bool drawsOnWindow = false;
  SDL_Texture* target = nullptr;  // the frame is drawn here, then copied to the window
  int targetWidth = 0, targetHeight = 0;
  std::vector<SDL_Rect> clips;
  std::unordered_map<uint64_t, CachedTexture> sprites;  // by sprite id and pixel size
  std::unordered_map<TextKey, CachedTexture, TextKeyHash, TextKeyEqual> texts;
  // The open batch: one texture (null: plain colour), its vertices and indices. Kept between
  // frames so that a steady frame allocates nothing.
  mutable SDL_Texture* batchTexture = nullptr;
  mutable bool batchOpen = false;
  mutable std::vector<SDL_Vertex> batchVertices;
  mutable std::vector<int> batchIndices;
  mutable int frameBatches = 0;
  std::vector<Batch>* recording = nullptr;
  int frameQuads = 0;
  std::map<std::string, std::map<int, TTF_Font*>, std::less<>> fonts;  // by name, then pixel size
  std::unique_ptr<GlyphAtlas> glyphs;
  std::unordered_set<std::string> reportedMissing;
  SDL_Texture* placeholder = nullptr;
  int64_t frame = 0;
  size_t cachedBytes = 0;
  size_t spritesMade = 0;
  size_t cacheBudget = DefaultCacheBudget;
  bool ttfStarted = false;
};
