/*
 * Swaps an image's sprite whenever the theme changes, using the pair of sprite names given to
 * Attach.
 */
#include "ui/ThemedImage.h"

#include "core/EventName.h"
#include "core/SectionSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "session/GameEvents.h"
#include "ui/ThemeController.h"

ThemedImage* ThemedImage::Attach(GameObject* object, std::string daySprite, std::string nightSprite) {
  auto* themed = object->AddComponent<ThemedImage>();
  themed->daySprite = std::move(daySprite);
  themed->nightSprite = std::move(nightSprite);
  // Applied at once so the right picture shows before Start has run.
  themed->ApplyTheme(SectionSettings::CurrentTheme());
  return themed;
}

void ThemedImage::Start() {
  // Applied again because the theme may have changed, or the sprites been set, since creation,
  // before this object was listening.
  ApplyTheme(SectionSettings::CurrentTheme());
  GameEvents::AddListener(EventName::Theme_Changed, Callback<int>(this, &ThemedImage::ApplyTheme));
}

void ThemedImage::OnDestroy() {
  GameEvents::RemoveListener(EventName::Theme_Changed, Callback<int>(this, &ThemedImage::ApplyTheme));
}

void ThemedImage::ApplyTheme(int theme) {
  Image* image = Owner().GetComponent<Image>();
  if (!image) return;
  if (theme == ThemeController::Night) image->SetSprite(nightSprite);
  else if (theme == ThemeController::Day) image->SetSprite(daySprite);
}
