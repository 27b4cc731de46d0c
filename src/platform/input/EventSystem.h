#pragma once
// Pointer input for the UI: the mouse (a single touch) and SDL finger events become pointers;
// each press is hit-tested front to back in drawing order (UiRenderer::RaycastAll) and the events
// down, up, click, begin drag, drag, end drag and scroll go to the nearest object up the
// hierarchy from the hit that handles them. A press becomes a drag once it moves the drag
// threshold; a drag taken by another object than the press (a scroll view above a button) ends
// the press without a click. Platform events are queued and dispatched in the Input phase.
#include <SDL.h>

#include <vector>

#include "platform/input/PointerEventData.h"
#include "platform/math/Vec2.h"
#include "platform/ui/RaycastResult.h"

class GameObject;

class EventSystem {
 public:
  static constexpr int MouseId = -1;
  static constexpr float WheelUnitsPerNotch = 60;    // canvas units per wheel notch
  static constexpr float DefaultDragThreshold = 20;  // canvas units

  // Queues an SDL event; Process dispatches the queue (the engine's Input hook).
  static void HandleEvent(const SDL_Event& event);
  static void Process();

  // The pointer path itself, in canvas units (what queued events turn into; tests call it).
  static void PointerDown(int pointerId, Vec2 position);
  static void PointerMove(int pointerId, Vec2 position);
  static void PointerUp(int pointerId, Vec2 position);
  static void Scroll(Vec2 position, Vec2 delta);

  static std::vector<RaycastResult> RaycastAll(Vec2 canvasPoint);

  // Off: while one pointer is down, further fingers are ignored.
  static void SetMultiTouchEnabled(bool enabled);
  static bool MultiTouchEnabled();
  static void SetDragThreshold(float canvasUnits);
  static float DragThreshold();

  static bool IsPointerDown(int pointerId);
  static bool AnyPointerDown();
  static Vec2 LastPointerPosition();  // canvas units

  // The selected object (the last pressed control); a change tells the old one (IDeselectHandler).
  static GameObject* Selected();
  static void SetSelected(GameObject* object);

  // Window coordinates (points; fingers use 0..1 of the window) <-> canvas units.
  static Vec2 WindowToCanvas(float x, float y);
  static Vec2 NormalizedToCanvas(float x, float y);
  static void CanvasToWindow(Vec2 canvas, float& x, float& y);
  static uint32_t WindowId();

  static void Reset();  // tests: forgets pointers, queue and selection
};
