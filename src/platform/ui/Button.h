#pragma once
// A pressable control. Its target graphic (the first graphic on its object unless set) shows the
// state: normal, pressed while held, disabled (greyed, half transparent) when not interactable or
// under a canvas group that is not. A click (press and release on it without a drag) notifies
// the click listeners, which can be added and removed at any time.
#include <functional>

#include "platform/input/IPointerClickHandler.h"
#include "platform/input/IPointerDownHandler.h"
#include "platform/input/IPointerUpHandler.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ListenerList.h"

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  static constexpr Color NormalTint{1, 1, 1, 1};
  static constexpr Color PressedTint{0.78f, 0.78f, 0.78f, 1};
  // Opaque: a see-through button would let its caption fade into what lies behind it.
  static constexpr Color DisabledTint{0.7f, 0.7f, 0.7f, 1};

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  // Interactable and not switched off by a canvas group above.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed; }

  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  int AddListener(std::function<void()> listener) { return onClick.Add(std::move(listener)); }
  void RemoveListener(int id) { onClick.Remove(id); }
  void RemoveAllListeners() { onClick.Clear(); }
  size_t ListenerCount() const { return onClick.Count(); }
  // Notifies the click listeners as a tap would (ignored when not interactable).
  void Click();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void Start() override { ApplyTint(); }
  void Update() override { ApplyTint(); }
  void OnDisable() override;

 private:
  void ApplyTint();

  bool interactable = true;
  bool pressed = false;
  bool hasTarget = false;
  Handle<Graphic> target;
  ListenerList<> onClick;
};
