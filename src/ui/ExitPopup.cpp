/*
 * Builds the quit question and carries out its two answers. The template is registered under a
 * path, and each instance is assembled in code with its buttons bound to a handle of the popup.
 * Yes asks for the notification first and then hands over to the bootstrap for saving; No resets
 * the back key's flag and closes.
 */
#include "ui/ExitPopup.h"

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/LocalNotificationController.h"
#include "services/SoundManager.h"
#include "session/Bootstrap.h"
#include "ui/CheckQuitGame.h"
#include "ui/PopupBuild.h"
#include "ui/UiBuild.h"

void ExitPopup::OnOpen() { PlayHidePopup(); }

void ExitPopup::OnYesButtonClick() {
  if (LocalNotificationController::instance) LocalNotificationController::instance->InvokeQuitGameNotification();
  if (Bootstrap* bootstrap = Bootstrap::Instance()) {
    // Quit is not called on this path; the direct quit below is for a run without a Bootstrap.
    bootstrap->SaveGameFromExitPopup();
    return;
  }
  // Without the save owner there is nothing newer than the store's own flush at quit.
  Log::Error("ExitPopup: no Bootstrap to save the game; quitting with the store's last state");
  Engine::Instance().Quit();
}

void ExitPopup::OnNoButtonClick() {
  // While this flag is set OnBackKey returns at once, so leaving it set would keep the key from
  // asking again.
  if (CheckQuitGame* check = CheckQuitGame::Instance()) check->isShowPopup = false;
  Close();
}

void ExitPopup::PlaySoundButtonClick() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
}

void ExitPopup::PlayHidePopup() {
  if (SoundManager::instance) SoundManager::instance->PlayShowHidePopup();
}

namespace {
GameObject* BuildExitPopup(GameObject* parent) {
  GameObject* root = PopupBuild::Frame("ExitPopup", parent, {900, 700}, "Leaving?");
  auto* popup = root->AddComponent<ExitPopup>();

  GameObject* text = UiBuild::Place("messageText", root, {0.5f, 1}, {0.5f, 1}, {0, -150}, {760, 230});
  Label* message = UiBuild::Text(text, "Your trees keep growing while you are away.\nQuit the game?", 54);
  message->SetWrap(true);

  // Held as a handle, so a press that comes after the popup is gone does nothing.
  Handle<ExitPopup> self(popup);
  PopupBuild::CaptionButton("yesButton", root, {-200, -430}, {340, 160}, "ui/button_red", "Yes", 68, [self] {
    if (!self) return;
    self->OnYesButtonClick();
  });
  PopupBuild::CaptionButton("noButton", root, {200, -430}, {340, 160}, "ui/button_green", "No", 68, [self] {
    if (!self) return;
    self->PlayHidePopup();
    self->OnNoButtonClick();
  });
  return root;
}
}  // namespace

// Has to run before the popup is first requested, as OpenPopupAsync gives up on a path without a
// template.
void ExitPopup::RegisterTemplate() { Resources::RegisterTemplate(Path, BuildExitPopup); }
