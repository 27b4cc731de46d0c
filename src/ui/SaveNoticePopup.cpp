/*
 * Shows one save message with an OK button; the template is built with an empty text, and OnOpen
 * writes the message into it once the popup exists.
 */
#include "ui/SaveNoticePopup.h"

#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "services/SoundManager.h"
#include "ui/PopupBuild.h"
#include "ui/UiBuild.h"

void SaveNoticePopup::OnOpen(const std::string& message) {
  // The label is looked up by object name, so the name must match the one used in the template
  // function below; if it is not found, the popup opens without its message.
  if (GameObject* text = Owner().Find("messageText"))
    if (Label* label = text->GetComponent<Label>()) label->SetText(message);
  if (SoundManager::instance) SoundManager::instance->PlayShowHidePopup();
}

void SaveNoticePopup::OnOkButtonClick() { Close(); }

namespace {
GameObject* BuildSaveNoticePopup(GameObject* parent) {
  GameObject* root = PopupBuild::Frame("SaveNoticePopup", parent, {900, 820}, "Your save");
  auto* popup = root->AddComponent<SaveNoticePopup>();
  GameObject* text = UiBuild::Place("messageText", root, {0.5f, 1}, {0.5f, 1}, {0, -170}, {780, 380});
  UiBuild::Text(text, "", 50)->SetWrap(true);
  Handle<SaveNoticePopup> self(popup);
  PopupBuild::CaptionButton("okButton", root, {0, -600}, {420, 150}, "ui/button_orange", "OK", 64, [self] {
    if (!self) return;
    // The sound is played before the click handler, which closes the popup.
    if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
    self->OnOkButtonClick();
  });
  return root;
}
}  // namespace

void SaveNoticePopup::RegisterTemplate() { Resources::RegisterTemplate(Path, BuildSaveNoticePopup); }
