/*
 * Runs the built-in rewarded video, one showing at a time. Play keeps the caller's callback in
 * pending and starts Run, which redraws the countdown and the sponsor card frame by frame until
 * the time is up. A showing ends through Run, OnClose or OnDestroy; the one that comes first takes
 * the callback out of pending, so an accepted video is reported once.
 */
#include "services/RewardedVideoOverlay.h"

#include <cmath>

#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/ServicePalette.h"

void RewardedVideoOverlay::Awake() { VideoPlayer::SetCurrent(this); }

void RewardedVideoOverlay::OnDestroy() {
  // Clears only its own registration, so a player installed in the meantime stays current.
  if (VideoPlayer::Current() == this) VideoPlayer::SetCurrent(nullptr);
  // A video cut off by the overlay's end counts as closed early. Its objects may be gone already.
  auto done = std::move(pending);
  pending = nullptr;
  if (done) done(false);
}

void RewardedVideoOverlay::Play(const std::string& networkName, float seconds, std::function<void(bool)> done) {
  // The refusal goes to the new caller's callback at once; the running video and its callback are
  // untouched.
  if (pending) {
    done(false);  // one video at a time
    return;
  }
  pending = std::move(done);
  // Must be set before a click can arrive: a video watched to its end leaves 0 here, and OnClose
  // reads 0 as watched.
  remaining = seconds;
  sponsorLabel->SetText(networkName + "\nGrow a greener world");
  closeButton->SetActive(false);
  videoPanel->SetActive(true);
  running = StartRoutine(Run(seconds));
}

Routine RewardedVideoOverlay::Run(float seconds) {
  float elapsed = 0;
  while (elapsed < seconds) {
    remaining = seconds - elapsed;
    // Rounded up, so with 10 seconds asked and 7.7 elapsed the 2.3 left show as 3, and the text
    // never reaches 0 while the video runs.
    countdownLabel->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(remaining))));
    // With the default delay of 5, a video of 4 seconds ends without ever showing the button.
    if (elapsed >= closeButtonDelay) closeButton->SetActive(true);
    // The sponsor card breathes while the video runs.
    float pulse = 1 + 0.06f * std::sin(elapsed * 3.0f);
    // The scale swings between 0.94 and 1.06, one full breath taking about 2.1 seconds (2π / 3).
    sponsorCard->Transform().SetLocalScale({pulse, pulse});
    co_await NextFrame();
    elapsed += Time::DeltaTime();
  }
  // The loop's last value was still above 0; from here Remaining reports the video as over.
  remaining = 0;
  Finish(true);
}

void RewardedVideoOverlay::OnClose() {
  if (!pending) return;
  Finish(remaining <= 0);
}

void RewardedVideoOverlay::Finish(bool watchedToEnd) {
  running.Stop();
  if (videoPanel) videoPanel->SetActive(false);
  // Emptied before the call: the callback may start another video, which Play would refuse while
  // pending is still set.
  auto done = std::move(pending);
  pending = nullptr;
  if (done) done(watchedToEnd);
}

RewardedVideoOverlay* RewardedVideoOverlay::Create() {
  GameObject* root = GameObject::Create("RewardedVideoOverlay");
  root->DontDestroyOnLoad();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetLayer(SortingLayer::Tutorial);
  canvas->SetOrder(200);
  auto* overlay = root->AddComponent<RewardedVideoOverlay>();

  GameObject* panel = GameObject::Create("videoPanel", root);
  panel->Transform().Stretch();
  panel->AddComponent<Image>()->SetColor(ServicePalette::VideoBackground);

  GameObject* card = GameObject::Create("sponsorCard", panel);
  card->Transform().Place({0.5f, 0.55f}, {0.5f, 0.5f}, {0, 0}, {820, 820});
  auto* cardImage = card->AddComponent<Image>();
  cardImage->SetColor(ServicePalette::VideoSponsorCard);
  cardImage->SetRaycastTarget(false);
  GameObject* icon = GameObject::Create("icon", card);
  icon->Transform().Place({0.5f, 0.62f}, {0.5f, 0.5f}, {0, 0}, {420, 420});
  auto* iconImage = icon->AddComponent<Image>();
  iconImage->SetSprite("app/icon");
  iconImage->SetPreserveAspect(true);
  iconImage->SetRaycastTarget(false);
  GameObject* sponsor = GameObject::Create("sponsorText", card);
  sponsor->Transform().Place({0.5f, 0.18f}, {0.5f, 0.5f}, {0, 0}, {760, 220});
  auto* sponsorLabel = sponsor->AddComponent<Label>();
  sponsorLabel->SetFontSize(56);
  sponsorLabel->SetRaycastTarget(false);

  GameObject* countdown = GameObject::Create("countdown", panel);
  countdown->Transform().Place({0, 1}, {0, 1}, {50, -50}, {500, 130});
  auto* countdownLabel = countdown->AddComponent<Label>();
  countdownLabel->SetFontSize(60);
  countdownLabel->SetAlignment(Label::HorizontalAlign::Left);
  countdownLabel->SetRaycastTarget(false);

  GameObject* close = GameObject::Create("closeButton", panel);
  close->Transform().Place({1, 1}, {1, 1}, {-50, -50}, {130, 130});
  close->AddComponent<Image>()->SetSprite("icons/close");
  close->AddComponent<Button>()->AddListener([overlay] { overlay->OnClose(); });

  overlay->videoPanel = panel;
  overlay->sponsorCard = card;
  overlay->sponsorLabel = sponsorLabel;
  overlay->countdownLabel = countdownLabel;
  overlay->closeButton = close;
  // Only the panel is hidden; the root and the overlay component on it stay active, ready for
  // Play.
  panel->SetActive(false);
  return overlay;
}
