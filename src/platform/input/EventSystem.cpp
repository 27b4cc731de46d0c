/*
 * Turns queued SDL events into pointer events for scene objects. HandleEvent stores the event;
 * Process takes the queue, converts positions to canvas units and calls PointerDown, PointerMove,
 * PointerUp or Scroll, which hit-test and send to the handlers found. A pointer's entry lives from
 * its press to its release and remembers the press and drag targets chosen at the press. The same
 * events are offered to BackKey and InputField.
 */
#include "platform/input/EventSystem.h"

#include <map>
#include <vector>

#include "platform/input/BackKey.h"
#include "platform/input/IBeginDragHandler.h"
#include "platform/input/IDeselectHandler.h"
#include "platform/input/IDragHandler.h"
#include "platform/input/IEndDragHandler.h"
#include "platform/input/IPointerClickHandler.h"
#include "platform/input/IPointerDownHandler.h"
#include "platform/input/IPointerUpHandler.h"
#include "platform/input/IScrollHandler.h"
#include "platform/render/CanvasFit.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiRenderer.h"

namespace {

// One held mouse button or finger. Handles keep the targets between events, since handlers may
// destroy objects in the meantime; the raw pointers in `data` are filled from them by Refresh.
struct Pointer {
  PointerEventData data;
  Handle<GameObject> press, drag;
};

struct State {
  std::vector<SDL_Event> queue;
  // Holds only pointers that are down. The send lambdas capture an entry by reference, which
  // std::map keeps valid when a handler adds another pointer.
  std::map<int, Pointer> pointers;
  bool multiTouch = true;
  float dragThreshold = EventSystem::DefaultDragThreshold;
  Vec2 lastPosition;
  Handle<GameObject> selected;
};

State& S() {
  static State state;
  return state;
}

// True when the object is active and has an enabled component, not being destroyed, that
// implements the interface.
template <class Interface>
bool Handles(GameObject* object) {
  if (!object || !object->ActiveInHierarchy()) return false;
  for (size_t i = 0; i < object->ComponentCount(); ++i) {
    Component* c = object->ComponentAt(i);
    if (c->Enabled() && !c->IsDestroying() && dynamic_cast<Interface*>(c)) return true;
  }
  return false;
}

// Climbs from the hit object through its parents, so a press on a label inside a button reaches
// the button. Null when nothing on the way handles the event.
template <class Interface>
GameObject* FindHandler(GameObject* from) {
  for (GameObject* o = from; o; o = o->Parent())
    if (Handles<Interface>(o)) return o;
  return nullptr;
}

// Sends an event to every enabled handler on `object` (a copy of the list: handlers may add
// components).
template <class Interface, class Send>
void Execute(GameObject* object, Send send) {
  if (!object || !object->ActiveInHierarchy()) return;
  std::vector<Handle<Component>> targets;
  for (size_t i = 0; i < object->ComponentCount(); ++i)
    if (dynamic_cast<Interface*>(object->ComponentAt(i))) targets.emplace_back(object->ComponentAt(i));
  for (auto& handle : targets) {
    Component* c = handle.Get();
    // Checked again just before sending, because an earlier handler may have disabled or destroyed
    // this component.
    if (!c || !c->Enabled() || c->IsDestroying()) continue;
    send(*dynamic_cast<Interface*>(c));
  }
}

GameObject* TopHit(Vec2 position) {
  auto hits = UiRenderer::RaycastAll(position);
  return hits.empty() ? nullptr : hits.front().object;
}

// Copies the handles' current targets into the raw pointers that handlers read; run it after
// changing a handle and before sending.
void Refresh(Pointer& pointer) {
  pointer.data.pointerPress = pointer.press.Get();
  pointer.data.pointerDrag = pointer.drag.Get();
}

// Output pixels per window point (HiDPI) and the fit of the canvas into them.
bool WindowMetrics(float& pixelsPerPointX, float& pixelsPerPointY, CanvasFit& fit, SDL_Window** window) {
  Renderer* renderer = Renderer::Current();
  // Without a renderer the canvas fits its reference size at one pixel per point, so conversions
  // still work.
  if (!renderer) {
    fit = CanvasFit::For(static_cast<int>(CanvasFit::ReferenceWidth), static_cast<int>(CanvasFit::ReferenceHeight));
    pixelsPerPointX = pixelsPerPointY = 1;
    if (window) *window = nullptr;
    return false;
  }
  int outputW = 0, outputH = 0, windowW = 0, windowH = 0;
  SDL_GetRendererOutputSize(renderer->Native(), &outputW, &outputH);
  SDL_Window* w = SDL_RenderGetWindow(renderer->Native());
  if (w) SDL_GetWindowSize(w, &windowW, &windowH);
  // An output 1600 pixels wide in a window of 800 points gives 2. A missing window or a zero size
  // falls back to 1.
  pixelsPerPointX = windowW > 0 ? static_cast<float>(outputW) / windowW : 1;
  pixelsPerPointY = windowH > 0 ? static_cast<float>(outputH) / windowH : 1;
  fit = CanvasFit::For(outputW, outputH);
  if (window) *window = w;
  return true;
}

void HandlePointerEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // SDL can make mouse events out of touches; skipping them keeps a finger from acting as a
      // second pointer, as its own finger events are handled below.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      S().lastPosition =
          EventSystem::WindowToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      EventSystem::PointerMove(EventSystem::MouseId, S().lastPosition);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      const Vec2 p =
          EventSystem::WindowToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      S().lastPosition = p;
      if (event.type == SDL_MOUSEBUTTONDOWN) EventSystem::PointerDown(EventSystem::MouseId, p);
      else EventSystem::PointerUp(EventSystem::MouseId, p);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      float dx = event.wheel.preciseX, dy = event.wheel.preciseY;
      // SDL reports flipped (natural) scrolling with reversed signs; this turns them back, so a
      // direction means the same on every setting.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        dx = -dx;
        dy = -dy;
      }
      const Vec2 at =
          EventSystem::WindowToCanvas(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY));
      EventSystem::Scroll(at, Vec2{dx, dy} * EventSystem::WheelUnitsPerNotch);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The opposite case: touches that SDL made from the mouse are already handled as mouse
      // events.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      // Masking the top bit keeps finger ids at zero or above, so none can equal MouseId, which is
      // -1.
      const int id = static_cast<int>(event.tfinger.fingerId & 0x7fffffff);
      const Vec2 p = EventSystem::NormalizedToCanvas(event.tfinger.x, event.tfinger.y);
      S().lastPosition = p;
      if (event.type == SDL_FINGERDOWN) EventSystem::PointerDown(id, p);
      else if (event.type == SDL_FINGERMOTION) EventSystem::PointerMove(id, p);
      else EventSystem::PointerUp(id, p);
      break;
    }
    default: break;
  }
}

}  // namespace

// Only stores the event kinds that Process has a use for; no handler runs here.
void EventSystem::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: S().queue.push_back(event); break;
    default: break;
  }
}

void EventSystem::Process() {
  // The queue is swapped out first, so events queued by a handler wait for the next Process
  // instead of changing the list being walked.
  auto events = std::exchange(S().queue, {});
  for (const auto& event : events) {
    HandlePointerEvent(event);
    BackKey::HandleEvent(event);
    InputField::HandleEvent(event);
  }
  // Back presses gathered in the loop are announced after all the events have been dispatched.
  BackKey::Process();
}

void EventSystem::PointerDown(int pointerId, Vec2 position) {
  auto& state = S();
  state.lastPosition = position;
  if (state.pointers.contains(pointerId)) PointerUp(pointerId, position);  // a lost release
  // An ignored finger gets no entry, so its later moves and release find nothing and end early.
  if (!state.multiTouch && !state.pointers.empty()) return;
  Pointer& pointer = state.pointers[pointerId];
  pointer.data = PointerEventData{};
  pointer.data.pointerId = pointerId;
  pointer.data.position = pointer.data.pressPosition = position;
  pointer.data.eligibleForClick = true;
  GameObject* top = TopHit(position);
  pointer.data.pointerEnter = top;

  GameObject* press = FindHandler<IPointerDownHandler>(top);
  // The drag target is searched apart from the press target, so a button can take the press while
  // a scroll view above it takes the drag.
  GameObject* drag = FindHandler<IDragHandler>(top);
  pointer.drag = drag;
  if (press) {
    pointer.press = press;
    Refresh(pointer);
    Execute<IPointerDownHandler>(press, [&pointer](IPointerDownHandler& h) { h.OnPointerDown(pointer.data); });
  } else {
    // An object that handles only clicks still becomes the press target, otherwise PointerUp would
    // have nothing to compare the release with.
    pointer.press = FindHandler<IPointerClickHandler>(top);
  }
  // A press that finds no target passes null, which clears the selection and so ends the editing
  // of a text field.
  SetSelected(pointer.press.Get());
}

void EventSystem::PointerMove(int pointerId, Vec2 position) {
  auto& state = S();
  state.lastPosition = position;
  auto found = state.pointers.find(pointerId);
  if (found == state.pointers.end()) return;
  Pointer& pointer = found->second;
  // Must come before the position is overwritten, as delta is measured from the previous event.
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  pointer.data.pointerEnter = TopHit(position);
  Refresh(pointer);
  GameObject* drag = pointer.drag.Get();
  // Measured straight from the press point, not along the path: with threshold 20, a press at
  // (100, 100) starts dragging at (112, 116), exactly 20 away.
  if (drag && !pointer.data.dragging && Vec2::Distance(position, pointer.data.pressPosition) >= state.dragThreshold) {
    pointer.data.dragging = true;
    Execute<IBeginDragHandler>(drag, [&pointer](IBeginDragHandler& h) { h.OnBeginDrag(pointer.data); });
    GameObject* press = pointer.press.Get();
    // The pressed object gets its up event now and its handle is cleared, so PointerUp sends it
    // neither a second up nor a click. When one object has both roles, its up event comes at the
    // release.
    if (press && press != pointer.drag.Get()) {
      Execute<IPointerUpHandler>(press, [&pointer](IPointerUpHandler& h) { h.OnPointerUp(pointer.data); });
      pointer.press.Reset();
    }
    pointer.data.eligibleForClick = false;  // a drag is never a click
    Refresh(pointer);
  }
  // The move that starts a drag also sends the first OnDrag, right after OnBeginDrag. Later moves
  // go to the same object even when the pointer has left it.
  if (pointer.data.dragging)
    if (GameObject* d = pointer.drag.Get())
      Execute<IDragHandler>(d, [&pointer](IDragHandler& h) { h.OnDrag(pointer.data); });
}

void EventSystem::PointerUp(int pointerId, Vec2 position) {
  auto& state = S();
  state.lastPosition = position;
  auto found = state.pointers.find(pointerId);
  if (found == state.pointers.end()) return;
  Pointer pointer = std::move(found->second);
  state.pointers.erase(found);  // handlers may press again
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  GameObject* top = TopHit(position);
  pointer.data.pointerEnter = top;
  Refresh(pointer);
  if (GameObject* press = pointer.press.Get()) {
    Execute<IPointerUpHandler>(press, [&pointer](IPointerUpHandler& h) { h.OnPointerUp(pointer.data); });
    // A click needs the release to lead to the same object as the press, so sliding off a button
    // before letting go cancels it. The up event is sent either way.
    GameObject* click = FindHandler<IPointerClickHandler>(top);
    if (pointer.data.eligibleForClick && click == pointer.press.Get())
      Execute<IPointerClickHandler>(click, [&pointer](IPointerClickHandler& h) { h.OnPointerClick(pointer.data); });
  }
  // Comes last, so the drag target hears of the end after any up and click.
  if (pointer.data.dragging)
    if (GameObject* drag = pointer.drag.Get())
      Execute<IEndDragHandler>(drag, [&pointer](IEndDragHandler& h) { h.OnEndDrag(pointer.data); });
}

// Sends the wheel movement to the nearest scroll handler under the position. The event data is
// built fresh, so a held pointer is not touched.
void EventSystem::Scroll(Vec2 position, Vec2 delta) {
  S().lastPosition = position;
  PointerEventData data;
  data.pointerId = MouseId;
  data.position = data.pressPosition = position;
  data.scrollDelta = delta;
  data.pointerEnter = TopHit(position);
  if (GameObject* target = FindHandler<IScrollHandler>(data.pointerEnter))
    Execute<IScrollHandler>(target, [&data](IScrollHandler& h) { h.OnScroll(data); });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 canvasPoint) { return UiRenderer::RaycastAll(canvasPoint); }

void EventSystem::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
bool EventSystem::MultiTouchEnabled() { return S().multiTouch; }
// Negative values become 0, with which the first move after a press starts the drag.
void EventSystem::SetDragThreshold(float canvasUnits) { S().dragThreshold = canvasUnits < 0 ? 0 : canvasUnits; }
float EventSystem::DragThreshold() { return S().dragThreshold; }
bool EventSystem::IsPointerDown(int pointerId) { return S().pointers.contains(pointerId); }
bool EventSystem::AnyPointerDown() { return !S().pointers.empty(); }
Vec2 EventSystem::LastPointerPosition() { return S().lastPosition; }

GameObject* EventSystem::Selected() { return S().selected.Get(); }

void EventSystem::SetSelected(GameObject* object) {
  GameObject* previous = S().selected.Get();
  if (previous == object) return;
  // Stored before the old object is told, so its OnDeselect already sees the new selection through
  // Selected.
  S().selected = Handle<GameObject>(object);
  if (previous) Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
}

Vec2 EventSystem::WindowToCanvas(float x, float y) {
  float sx = 1, sy = 1;
  CanvasFit fit;
  WindowMetrics(sx, sy, fit, nullptr);
  Vec2 canvas;
  // Window points become output pixels first, then canvas units: with 2 pixels per point, x = 100
  // enters the fit as 200.
  fit.ToCanvas(x * sx, y * sy, canvas.x, canvas.y);
  return canvas;
}

Vec2 EventSystem::NormalizedToCanvas(float x, float y) {
  float sx = 1, sy = 1;
  CanvasFit fit;
  WindowMetrics(sx, sy, fit, nullptr);
  Vec2 canvas;
  // Fractions of the window scale straight to pixels, so the pixels per point are not needed.
  fit.ToCanvas(x * static_cast<float>(fit.pixelWidth), y * static_cast<float>(fit.pixelHeight), canvas.x, canvas.y);
  return canvas;
}

// The reverse of WindowToCanvas: canvas units to output pixels, then divided down to window
// points.
void EventSystem::CanvasToWindow(Vec2 canvas, float& x, float& y) {
  float sx = 1, sy = 1;
  CanvasFit fit;
  WindowMetrics(sx, sy, fit, nullptr);
  float px = 0, py = 0;
  fit.ToPixels(canvas.x, canvas.y, px, py);
  x = px / sx;
  y = py / sy;
}

// Gives 0 when there is no renderer or no window.
uint32_t EventSystem::WindowId() {
  float sx, sy;
  CanvasFit fit;
  SDL_Window* window = nullptr;
  WindowMetrics(sx, sy, fit, &window);
  return window ? SDL_GetWindowID(window) : 0;
}

// Drops the selection without sending OnDeselect and leaves the last pointer position as it was.
void EventSystem::Reset() {
  auto& state = S();
  state.queue.clear();
  state.pointers.clear();
  state.multiTouch = true;
  state.dragThreshold = DefaultDragThreshold;
  state.selected.Reset();
}
