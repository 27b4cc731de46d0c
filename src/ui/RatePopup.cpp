/*
 * Asks for a store rating with two buttons, each of which plays the popup sound and closes the
 * popup. Rating also clears the prompt flag and opens the store listing; "Later" leaves the flag
 * alone, so the question can come up again. The template function builds the tree and connects the
 * buttons to the component.
 */
#include "ui/RatePopup.h"

#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/SoundManager.h"
#include "ui/PopupBuild.h"
#include "ui/RateController.h"
#include "ui/StoreListing.h"
#include "ui/UiBuild.h"

void RatePopup::OnOpen() { PlayHidePopup(); }

void RatePopup::OnRateButtonClick() {
  // The flag is stored before the store page opens, because opening it may send the game to the
  // background. Close comes last, as it destroys this popup.
  RateController::MarkRated();
  StoreListing::Open();
  Close();
}

void RatePopup::OnLaterButtonClick() { Close(); }

void RatePopup::PlaySoundButtonClick() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
}

void RatePopup::PlayHidePopup() {
  if (SoundManager::instance) SoundManager::instance->PlayShowHidePopup();
}

namespace {
constexpr int StarCount = 5;
constexpr float StarSize = 130;
constexpr float StarStep = 140;

GameObject* BuildRatePopup(GameObject* parent) {
  GameObject* root = PopupBuild::Frame("RatePopup", parent, {900, 980}, "Enjoying it?");
  auto* popup = root->AddComponent<RatePopup>();

  GameObject* stars = UiBuild::Place("stars", root, {0.5f, 1}, {0.5f, 1}, {0, -150}, {StarStep * StarCount, StarSize});
  for (int i = 0; i < StarCount; ++i) {
    // Each star is placed by its centre, half a step in: 70, 210, 350, 490 and 630 across a row of
    // 700. Stars 130 wide at a step of 140 leave gaps of 10.
    GameObject* star = UiBuild::Place("star" + std::to_string(i), stars, {0, 0.5f}, {0.5f, 0.5f},
                                      {StarStep * (i + 0.5f), 0}, {StarSize, StarSize});
    UiBuild::Art(star, "icons/star", true)->SetRaycastTarget(false);
  }
  GameObject* text = UiBuild::Place("messageText", root, {0.5f, 1}, {0.5f, 1}, {0, -310}, {760, 250});
  Label* message =
      UiBuild::Text(text, "If your grove makes you smile, please rate it in the store. It helps a lot!", 52);
  message->SetWrap(true);

  // The callbacks run after the press animation, when the popup may already be gone, so they hold
  // a handle and not the raw pointer.
  Handle<RatePopup> self(popup);
  PopupBuild::CaptionButton(
      "rateButton", root, {0, -570}, {560, 160}, "ui/button_orange", "Rate now", 64,
      [self] {
        if (!self) return;
        self->PlayHidePopup();
        self->OnRateButtonClick();
      },
      "icons/star");
  PopupBuild::CaptionButton("laterButton", root, {0, -775}, {360, 110}, "ui/button_blue", "Later", 50, [self] {
    if (!self) return;
    self->PlayHidePopup();
    self->OnLaterButtonClick();
  });
  return root;
}
}  // namespace

void RatePopup::RegisterTemplate() { Resources::RegisterTemplate(Path, BuildRatePopup); }
