#pragma once
// A horizontal slider over its own rectangle with a value 0..1: the fill object's right anchor
// and the handle object's anchors follow the value. Pressing or dragging sets the value from the
// pointer; releasing notifies the pointer-up listeners.
#include <functional>

#include "platform/input/IBeginDragHandler.h"
#include "platform/input/IDragHandler.h"
#include "platform/input/IPointerDownHandler.h"
#include "platform/input/IPointerUpHandler.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/ListenerList.h"

class GameObject;

class Slider : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IBeginDragHandler,
               public IDragHandler {
 public:
  float Value() const { return value; }
  // Clamped to 0..1; listeners hear a change (not a repeat of the same value).
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  bool Interactable() const { return interactable; }
  void SetInteractable(bool v) { interactable = v; }

  void SetFill(GameObject* object) {
    fill = Handle<GameObject>(object);
    Refresh();
  }
  void SetHandle(GameObject* object) {
    handle = Handle<GameObject>(object);
    Refresh();
  }

  int AddValueChangedListener(std::function<void(float)> listener) { return onValueChanged.Add(std::move(listener)); }
  void RemoveValueChangedListener(int id) { onValueChanged.Remove(id); }
  int AddPointerUpListener(std::function<void(float)> listener) { return onPointerUp.Add(std::move(listener)); }
  void RemovePointerUpListener(int id) { onPointerUp.Remove(id); }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 private:
  void SetFromPointer(Vec2 canvasPoint);
  void Refresh();

  float value = 0;
  bool interactable = true;
  Handle<GameObject> fill, handle;
  ListenerList<float> onValueChanged, onPointerUp;
};
