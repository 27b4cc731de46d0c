/*
 * Edits a number as text, with one field at a time holding the edit. StartEditing takes over the
 * shared editingField, HandleEvent routes SDL text and keys to the field it names, and StopEditing
 * gives it up and reports the text. Text changes go through Refresh, which rewrites the label and
 * adds a cursor bar while editing.
 */
#include "platform/ui/InputField.h"

#include <charconv>

#include "platform/input/EventSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

namespace {
Handle<InputField> editingField;
}

std::string InputField::Filter(const std::string& input, const std::string& existing, int limit) {
  std::string out = existing;
  for (char c : input) {
    // The limit counts the existing text too; zero or less means no limit.
    if (limit > 0 && static_cast<int>(out.size()) >= limit) break;
    if (c >= '0' && c <= '9') out += c;
    else if (c == '-' && out.empty()) out += c;
  }
  return out;
}

void InputField::SetText(std::string value) {
  text = Filter(value, "", characterLimit);
  Refresh();
}

long long InputField::IntValue(long long fallback) const {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A lone minus does not parse and too large a number reports an error, so both give the
  // fallback.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return fallback;
  return value;
}

void InputField::SetLabel(Label* target) {
  label = Handle<Label>(target);
  Refresh();
}

void InputField::Refresh() {
  Label* l = label.Get();
  if (!l) return;
  std::string shown = text.empty() && !editing ? placeholder : text;
  if (editing) shown += "|";
  l->SetRichText(false);
  l->SetText(shown);
}

InputField* InputField::Editing() { return editingField.Get(); }

void InputField::StartEditing() {
  if (editing || !interactable || !IsActiveAndEnabled()) return;
  // The other field must end first: its StopEditing turns SDL text input off, which would
  // otherwise undo the start below.
  if (InputField* other = editingField.Get(); other && other != this) other->StopEditing();
  editing = true;
  editingField = Handle<InputField>(this);
  SDL_StartTextInput();
  Refresh();
}

void InputField::StopEditing() {
  if (!editing) return;
  // Cleared before the listeners run, so a StopEditing they cause returns at once.
  editing = false;
  if (editingField.Get() == this) {
    editingField.Reset();
    SDL_StopTextInput();
  }
  Refresh();
  onEndEdit.Notify(text);
}

void InputField::OnDestroy() {
  // Releases the shared edit and text input without notifying the listeners.
  if (editingField.Get() == this) {
    editingField.Reset();
    SDL_StopTextInput();
  }
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!interactable || !CanvasGroup::AllowsInteraction(&Owner())) return;
  EventSystem::SetSelected(&Owner());
  StartEditing();
}

void InputField::Type(const std::string& typed) {
  if (!editing) return;
  text = Filter(typed, text, characterLimit);
  Refresh();
}

void InputField::Backspace() {
  if (!editing || text.empty()) return;
  text.pop_back();
  Refresh();
}

void InputField::HandleEvent(const SDL_Event& event) {
  InputField* field = editingField.Get();
  if (!field) return;
  if (event.type == SDL_TEXTINPUT) {
    field->Type(event.text.text);
  } else if (event.type == SDL_KEYDOWN) {
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_BACKSPACE) field->Backspace();
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) field->StopEditing();
  }
}
