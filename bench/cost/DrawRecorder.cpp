/*
 * Stands between the program and six SDL renderer functions: five draw and are recorded while a
 * recording runs, the sixth sets the clip that decides which of them are visible. Each wrapper
 * still forwards to SDL, so the picture is unchanged. Start opens the first frame, FrameDone
 * closes one and opens the next, and ReplayFrame draws a stored frame through the real functions,
 * so a replay is not recorded again. Textures are held by pointer and must outlive the replay. The
 * state is plain globals without locks, so all of this belongs on one thread.
 */
#include "DrawRecorder.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

extern "C" {
// With the linker's wrap option a call to SDL_X lands in __wrap_SDL_X, and __real_SDL_X names
// SDL's own function. A wrapper that called the plain name would re-enter itself.
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderCopyF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double, const SDL_FPoint*,
                             SDL_RendererFlip);
int __real_SDL_RenderFillRectF(SDL_Renderer*, const SDL_FRect*);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
}

namespace {

// Room for recorded calls mapped from the system rather than the heap: the recording's megabytes
// are given back whole when released, and the C library's own heap and its thresholds stay as
// the game left them, so the memory rows measured later are the game's.
template <class T>
class MappedArray {
  // Items are moved with memcpy and dropped without running destructors, which is valid just for
  // such types.
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  ~MappedArray() { Release(); }
  size_t size() const { return count; }
  T* data() { return items; }
  T& operator[](size_t i) { return items[i]; }
  T& back() { return items[count - 1]; }
  const T* begin() const { return items; }
  const T* end() const { return items + count; }
  bool empty() const { return count == 0; }
  // Keeps the mapping, so the next recording reuses the room; Release is what gives it back.
  void clear() { count = 0; }
  void pop_back() { --count; }
  void reserve(size_t wanted) {
    if (wanted <= room) return;
    void* mapped = mmap(nullptr, wanted * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) std::abort();
    // The old mapping goes only after its items are copied. Pointers and references into the array
    // are dead after growth.
    if (items) std::memcpy(mapped, items, count * sizeof(T));
    if (items) munmap(items, room * sizeof(T));
    items = static_cast<T*>(mapped);
    room = wanted;
  }
  // The item must not lie in this same array: growing unmaps the old room before the item is
  // copied.
  void push_back(const T& item) { insert(&item, &item + 1); }
  void insert(const T* first, const T* last) {
    const size_t n = static_cast<size_t>(last - first);
    // Doubles, or leaves 1024 spare when that is more. One item into an empty array maps max(0,
    // 1025) = 1025; when those are full, the next item maps 2050, and the one after those 4100.
    if (count + n > room) reserve(std::max(2 * room, count + n + 1024));
    std::memcpy(static_cast<void*>(items + count), first, n * sizeof(T));
    count += n;
  }
  // Leaves an empty array that can be filled again; a second call, such as the destructor's, does
  // nothing.
  void Release() {
    if (items) munmap(items, room * sizeof(T));
    items = nullptr;
    count = room = 0;
  }

 private:
  T* items = nullptr;
  size_t count = 0, room = 0;
};

// A call with its vertices and indices kept in the recording's shared arrays, so that recording
// one allocates nothing once the arrays have room.
struct Call {
  enum class Kind { Copy, Fill, Geometry } kind = Kind::Copy;
  SDL_Texture* texture = nullptr;
  // To SDL a null source means the whole texture and a null centre the middle of the target, so
  // their absence is remembered and replayed as null.
  bool hasSource = false, hasCentre = false;
  SDL_Rect source{};
  SDL_FRect target{};
  double angle = 0;
  SDL_FPoint centre{};
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color tint{255, 255, 255, 255};
  // Offsets rather than pointers, because the shared arrays may move as they grow.
  size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

// A run of consecutive entries in the shared call array. issued counts hidden calls too, so
// callCount never exceeds it.
struct Frame {
  size_t firstCall = 0, callCount = 0;
  int issued = 0;
};

struct Recording {
  MappedArray<Call> calls;
  MappedArray<SDL_Vertex> vertices;
  MappedArray<int> indices;
  MappedArray<Frame> frames;
  // The largest frame recorded so far, to make room for the next recording.
  size_t mostCalls = 0, mostVertices = 0, mostIndices = 0;
};

bool recording = false;
Recording kept;
bool hasClip = false;
SDL_Rect clip{};

// Opens a frame if there is none, so back() is valid. The reference lasts until the next push to
// frames.
Frame& Current() {
  if (kept.frames.empty()) kept.frames.push_back({});
  return kept.frames.back();
}

// Tests for overlap with the clip, or with the whole output when no clip is set. The comparisons
// are strict, so a box that merely touches an edge is out: with x = -50 and w = 50 it ends at 0,
// and 0 > 0 fails.
bool Reaches(SDL_Renderer* renderer, const SDL_FRect& box) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  SDL_FRect area{0, 0, static_cast<float>(width), static_cast<float>(height)};
  if (hasClip)
    area = {static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
            static_cast<float>(clip.h)};
  return box.x < area.x + area.w && box.x + box.w > area.x && box.y < area.y + area.h && box.y + box.h > area.y;
}

// Read at the moment of the call, since the game may change a texture's tint between two draws of
// it. Without a texture the tint is opaque white.
SDL_Color TintOf(SDL_Texture* texture) {
  SDL_Color tint{255, 255, 255, 255};
  if (texture) {
    SDL_GetTextureColorMod(texture, &tint.r, &tint.g, &tint.b);
    SDL_GetTextureAlphaMod(texture, &tint.a);
  }
  return tint;
}

// Counts the call and tells whether it is visible, hence kept.
bool Counts(SDL_Renderer* renderer, const SDL_FRect& box) {
  if (!recording) return false;
  // Counted before the visibility test, so that hidden calls appear in the issued total.
  ++Current().issued;
  return Reaches(renderer, box);
}

// Appends to the last frame only, which keeps each frame's calls contiguous.
void Keep(const Call& call) {
  kept.calls.push_back(call);
  ++Current().callCount;
}

SDL_FRect Whole(SDL_Renderer* renderer) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void RecordCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                double angle = 0, const SDL_FPoint* centre = nullptr, SDL_RendererFlip flip = SDL_FLIP_NONE) {
  if (!Counts(renderer, target)) return;
  Call call;
  call.texture = texture;
  call.hasSource = source != nullptr;
  if (source) call.source = *source;
  call.target = target;
  call.angle = angle;
  call.hasCentre = centre != nullptr;
  if (centre) call.centre = *centre;
  call.flip = flip;
  call.tint = TintOf(texture);
  Keep(call);
}

}  // namespace

extern "C" {
// The integer target becomes a float one, so all three copy variants share one record; this one
// keeps no angle, centre or flip.
int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                          const SDL_Rect* target) {
  if (recording)
    RecordCopy(renderer, texture, source,
               target ? SDL_FRect{static_cast<float>(target->x), static_cast<float>(target->y),
                                  static_cast<float>(target->w), static_cast<float>(target->h)}
                      : Whole(renderer));
  return __real_SDL_RenderCopy(renderer, texture, source, target);
}

int __wrap_SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                           const SDL_FRect* target) {
  if (recording) RecordCopy(renderer, texture, source, target ? *target : Whole(renderer));
  return __real_SDL_RenderCopyF(renderer, texture, source, target);
}

int __wrap_SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                             const SDL_FRect* target, double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
  if (recording) RecordCopy(renderer, texture, source, target ? *target : Whole(renderer), angle, centre, flip);
  return __real_SDL_RenderCopyExF(renderer, texture, source, target, angle, centre, flip);
}

int __wrap_SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
  const SDL_FRect box = rect ? *rect : Whole(renderer);
  if (Counts(renderer, box)) {
    Call call;
    call.kind = Call::Kind::Fill;
    call.target = box;
    // A fill takes its colour from the renderer, so the colour current now must be stored with it.
    SDL_GetRenderDrawColor(renderer, &call.tint.r, &call.tint.g, &call.tint.b, &call.tint.a);
    Keep(call);
  }
  return __real_SDL_RenderFillRectF(renderer, rect);
}

int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                              const int* indices, int indexCount) {
  // The bounds start from vertex 0, so a call without vertices is forwarded but not counted.
  if (recording && count > 0) {
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < count; ++i) {
      x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
      y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
    }
    // The smallest box around the vertices stands for the shape: (10,20), (50,20) and (30,60) give
    // x 10, y 20, w 40, h 40.
    if (Counts(renderer, {x0, y0, x1 - x0, y1 - y0})) {
      Call call;
      call.kind = Call::Kind::Geometry;
      call.texture = texture;
      // Taken before the insert, so it is where this call's vertices begin. Indices are stored as
      // they came, relative to that start: after 100 earlier vertices firstVertex is 100, and
      // index 0 still means the call's own first vertex.
      call.firstVertex = kept.vertices.size();
      call.vertexCount = static_cast<size_t>(count);
      kept.vertices.insert(vertices, vertices + count);
      call.firstIndex = kept.indices.size();
      call.indexCount = indices ? static_cast<size_t>(indexCount) : 0;
      if (indices) kept.indices.insert(indices, indices + indexCount);
      Keep(call);
    }
  }
  return __real_SDL_RenderGeometry(renderer, texture, vertices, count, indices, indexCount);
}

int __wrap_SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  // Tracked even when not recording, because a clip set before Start may still be in force after
  // it.
  hasClip = rect != nullptr;
  if (rect) clip = *rect;
  return __real_SDL_RenderSetClipRect(renderer, rect);
}
}

void DrawRecorder::Start(int frames) {
  // At least one frame, even for zero or negative input. For 60 frames after a largest frame of
  // 200 calls, the calls get room for 2 * 60 * 200 = 24,000; with nothing learnt yet, 2 * 60 * 64
  // = 7,680.
  const size_t room = static_cast<size_t>(std::max(frames, 1));
  kept.calls.clear();
  kept.vertices.clear();
  kept.indices.clear();
  kept.frames.clear();
  // Twice the largest frame seen, so that a busier frame still fits without allocating.
  kept.calls.reserve(2 * room * std::max<size_t>(kept.mostCalls, 64));
  kept.vertices.reserve(2 * room * std::max<size_t>(kept.mostVertices, 1024));
  kept.indices.reserve(2 * room * std::max<size_t>(kept.mostIndices, 1536));
  // One more than asked, for the frame that FrameDone opens after the last.
  kept.frames.reserve(room + 1);
  kept.frames.push_back({});
  recording = true;
}

void DrawRecorder::FrameDone() {
  if (!recording) return;
  const Frame& done = kept.frames.back();
  size_t vertices = 0, indices = 0;
  for (size_t i = done.firstCall; i < done.firstCall + done.callCount; ++i) {
    vertices += kept.calls[i].vertexCount;
    indices += kept.calls[i].indexCount;
  }
  // done refers into the frames array, so it must be read before the push below, which may move
  // that array.
  kept.mostCalls = std::max(kept.mostCalls, done.callCount);
  kept.mostVertices = std::max(kept.mostVertices, vertices);
  kept.mostIndices = std::max(kept.mostIndices, indices);
  kept.frames.push_back({kept.calls.size(), 0, 0});
}

// Calls made since the last FrameDone stay as a frame of their own.
void DrawRecorder::Stop() {
  recording = false;
  // The frame opened after the last FrameDone holds nothing.
  if (!kept.frames.empty() && kept.frames.back().callCount == 0 && kept.frames.back().issued == 0)
    kept.frames.pop_back();
}

// While recording this includes the frame still open, so read it, and the means below, after Stop.
int DrawRecorder::Frames() { return static_cast<int>(kept.frames.size()); }

int DrawRecorder::IssuedCalls() {
  if (kept.frames.empty()) return 0;
  double total = 0;
  for (const Frame& frame : kept.frames) total += frame.issued;
  // Adding 0.5 rounds to the nearest whole: frames of 3 and 4 calls average 3.5 and give 4.
  return static_cast<int>(total / static_cast<double>(kept.frames.size()) + 0.5);
}

int DrawRecorder::VisibleCalls() {
  if (kept.frames.empty()) return 0;
  double total = 0;
  for (const Frame& frame : kept.frames) total += static_cast<double>(frame.callCount);
  return static_cast<int>(total / static_cast<double>(kept.frames.size()) + 0.5);
}

// The largest-frame figures survive, so a later Start still sizes its room from them.
void DrawRecorder::Release() {
  kept.calls.Release();
  kept.vertices.Release();
  kept.indices.Release();
  kept.frames.Release();
}

// An index out of range still clears and presents the window. The real clip function is used so
// that the recorder's tracked clip stays as it was.
void DrawRecorder::ReplayFrame(SDL_Renderer* renderer, int frameIndex) {
  SDL_SetRenderTarget(renderer, nullptr);
  __real_SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 135, 197, 232, 255);
  SDL_RenderClear(renderer);
  if (frameIndex >= 0 && frameIndex < Frames()) {
    const Frame& frame = kept.frames[static_cast<size_t>(frameIndex)];
    for (size_t i = frame.firstCall; i < frame.firstCall + frame.callCount; ++i) {
      const Call& call = kept.calls[i];
      switch (call.kind) {
        case Call::Kind::Copy:
          // Tint belongs to the texture, not to the call, so it is set again before each copy; the
          // texture keeps the last one afterwards.
          SDL_SetTextureColorMod(call.texture, call.tint.r, call.tint.g, call.tint.b);
          SDL_SetTextureAlphaMod(call.texture, call.tint.a);
          __real_SDL_RenderCopyExF(renderer, call.texture, call.hasSource ? &call.source : nullptr, &call.target,
                                   call.angle, call.hasCentre ? &call.centre : nullptr, call.flip);
          break;
        case Call::Kind::Fill:
          SDL_SetRenderDrawColor(renderer, call.tint.r, call.tint.g, call.tint.b, call.tint.a);
          __real_SDL_RenderFillRectF(renderer, &call.target);
          break;
        case Call::Kind::Geometry:
          // The vertices carry their own colours, so no tint is set. Without indices null is
          // passed, and SDL takes the vertices in order.
          __real_SDL_RenderGeometry(renderer, call.texture, kept.vertices.data() + call.firstVertex,
                                    static_cast<int>(call.vertexCount),
                                    call.indexCount ? kept.indices.data() + call.firstIndex : nullptr,
                                    static_cast<int>(call.indexCount));
          break;
      }
    }
  }
  SDL_RenderPresent(renderer);
}
