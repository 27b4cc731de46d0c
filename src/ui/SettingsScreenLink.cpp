/*
 * Gives the game screen its settings-related parts: popup templates, the background and the
 * controllers for theme, rating and quitting.
 */
#include "ui/SettingsScreenLink.h"

#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "ui/BackgroundController.h"
#include "ui/CheckQuitGame.h"
#include "ui/ExitPopup.h"
#include "ui/RateController.h"
#include "ui/RatePopup.h"
#include "ui/SettingsPopup.h"
#include "ui/ThemeController.h"

// Each template is registered only if its path is still free, so a second call changes nothing.
void SettingsScreenLink::RegisterTemplates() {
  if (!Resources::HasTemplate(SettingsPopup::Path)) SettingsPopup::RegisterTemplate();
  if (!Resources::HasTemplate(RatePopup::Path)) RatePopup::RegisterTemplate();
  if (!Resources::HasTemplate(ExitPopup::Path)) ExitPopup::RegisterTemplate();
}

void SettingsScreenLink::BuildBackground(GameObject* screen) { BackgroundController::Build(screen); }

void SettingsScreenLink::BuildControllers(GameObject* screen) {
  // The controllers share one child object of the screen and so belong to its hierarchy.
  GameObject* controllers = GameObject::Create("SettingsControllers", screen);
  controllers->AddComponent<ThemeController>();
  controllers->AddComponent<RateController>();
  controllers->AddComponent<CheckQuitGame>();
}
