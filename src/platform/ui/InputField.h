#pragma once
// A numeric entry field: a tap starts editing (SDL text input: the on-screen keyboard on phones),
// typed digits (and a leading minus) are taken, anything else is dropped; Backspace deletes,
// Enter, a tap elsewhere or Stop ends the edit and notifies the end-of-edit listeners with the
// text. Shows its text in the label set with SetLabel, the placeholder text while empty.
#include <SDL.h>

#include <functional>
#include <string>

#include "platform/input/IDeselectHandler.h"
#include "platform/input/IPointerClickHandler.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListenerList.h"

class InputField : public Component, public IPointerClickHandler, public IDeselectHandler {
 public:
  const std::string& Text() const { return text; }
  void SetText(std::string value);  // digits only are kept
  // The value as an integer; `fallback` when empty or out of range.
  long long IntValue(long long fallback = 0) const;
  void SetLabel(Label* target);
  void SetPlaceholder(std::string value) {
    placeholder = std::move(value);
    Refresh();
  }
  void SetCharacterLimit(int limit) { characterLimit = limit; }
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }

  bool IsEditing() const { return editing; }
  void StartEditing();
  void StopEditing();

  int AddEndEditListener(std::function<void(const std::string&)> listener) {
    return onEndEdit.Add(std::move(listener));
  }
  void RemoveEndEditListener(int id) { onEndEdit.Remove(id); }

  // Typed text and keys for the field being edited (called by the event system).
  static void HandleEvent(const SDL_Event& event);
  static InputField* Editing();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnDeselect() override { StopEditing(); }
  void Type(const std::string& typed);
  void Backspace();

 protected:
  void OnDisable() override { StopEditing(); }
  void OnDestroy() override;

 private:
  void Refresh();
  static std::string Filter(const std::string& input, const std::string& existing, int limit);

  std::string text;
  std::string placeholder;
  int characterLimit = 12;
  bool interactable = true;
  bool editing = false;
  Handle<Label> label;
  ListenerList<const std::string&> onEndEdit;
};
