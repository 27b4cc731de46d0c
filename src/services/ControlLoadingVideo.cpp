/*
 * Builds the waiting overlay and runs its timing. Show puts up the loading or the no-network
 * message and starts a routine; WaitForVideo then either continues to the video or switches to the
 * failed message. The endings, timed or tapped, meet in Hide, which closes the overlay and runs
 * the callback it was given. Create must have wired the overlay and its view before Show is
 * called.
 */
#include "services/ControlLoadingVideo.h"

#include "core/Utillib.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/AdsGameManager.h"
#include "services/LoadingVideo.h"
#include "services/ServicePalette.h"

bool ControlLoadingVideo::IsShowing() const { return loadingVideoObject && loadingVideoObject->ActiveSelf(); }

void ControlLoadingVideo::Show(Callback<> showVideoContinue, Callback<> failed) {
  // Resets the view to the loading message, since the previous showing may have ended on another
  // one.
  LoadingVideoScript->Init();
  // Rebound at each Show, so a tap reports to the present caller and not to an earlier one.
  LoadingVideoScript->tapHide = Callback<>(this, [this, failed] { Hide(failed); });
  if (Utillib::CheckConnection()) {
    loadingVideoObject->SetActive(true);
    StartRoutine(WaitForVideo(showVideoContinue, failed));
  } else {
    // The message is switched before the overlay appears, so the loading text does not flash
    // first.
    LoadingVideoScript->NotConnect();
    loadingVideoObject->SetActive(true);
    _delayRoutine = StartRoutine(HideAfter(static_cast<float>(timeShowNotConnectNetwork), failed));
  }
}

Routine ControlLoadingVideo::WaitForVideo(Callback<> showVideoContinue, Callback<> failed) {
  co_await WaitForSeconds(static_cast<float>(timeShowLoading));
  // Readiness is looked at once, after the full wait: with the default 4 seconds, a video ready
  // after 1 second still starts at 4. If none is ready, the failed message stays 3 more seconds,
  // so an untapped failure is reported after about 7.
  if (AdsGameManager::Instance && AdsGameManager::Instance->IsVideoReady()) {
    Hide(showVideoContinue);
    co_return;
  }
  LoadingVideoScript->LoadVideoFailed();
  _delayRoutine = StartRoutine(HideAfter(static_cast<float>(timeShowLoadingFailed), failed));
}

Routine ControlLoadingVideo::HideAfter(float seconds, Callback<> complete) {
  co_await WaitForSeconds(seconds);
  Hide(complete);
}

void ControlLoadingVideo::Hide(Callback<> complete) {
  // Whichever of tap and timer comes second finds the overlay hidden and stops here, so the
  // callback does not run twice.
  if (!IsShowing()) return;
  // Taken first: `complete` may open the overlay again with a timer of its own.
  RoutineHandle pendingTimer = _delayRoutine;
  // Hidden before the callback runs; the other way round, an overlay reopened by the callback
  // would be closed at once.
  loadingVideoObject->SetActive(false);
  complete();
  pendingTimer.Stop();
}

namespace {
GameObject* Message(GameObject* overlay, const char* name, const char* text, Label** labelOut = nullptr) {
  GameObject* message = GameObject::Create(name, overlay);
  message->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 420});
  auto* panel = message->AddComponent<Image>();
  panel->SetColor(ServicePalette::VideoMessagePanel);
  // Panel and text let taps through, so that they reach the button on the overlay behind them.
  panel->SetRaycastTarget(false);
  GameObject* textObject = GameObject::Create("text", message);
  textObject->Transform().Stretch();
  auto* label = textObject->AddComponent<Label>();
  label->SetText(text);
  label->SetFontSize(48);
  label->SetColor(Color::White());
  label->SetRaycastTarget(false);
  if (labelOut) *labelOut = label;
  return message;
}

// The messages that a tap closes say so.
void TapHint(GameObject* message) {
  GameObject* hint = GameObject::Create("hint", message);
  hint->Transform().Place({0.5f, 0}, {0.5f, 0}, {0, 24}, {900, 70});
  auto* label = hint->AddComponent<Label>();
  label->SetText("Tap to close");
  label->SetFontSize(34);
  label->SetColor(ServicePalette::VideoMessageHint);
  label->SetRaycastTarget(false);
}
}  // namespace

ControlLoadingVideo* ControlLoadingVideo::Create() {
  GameObject* root = GameObject::Create("ControlLoadingVideo");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetLayer(SortingLayer::Tutorial);
  canvas->SetOrder(100);  // above everything, tutorial included
  auto* control = root->AddComponent<ControlLoadingVideo>();

  GameObject* overlay = GameObject::Create("LoadingVideo", root);
  overlay->Transform().Stretch();
  auto* shade = overlay->AddComponent<Image>();
  shade->SetColor(ServicePalette::VideoWaitShade);
  auto* view = overlay->AddComponent<LoadingVideo>();
  overlay->AddComponent<Button>()->AddListener([view] { view->TapHide(); });
  view->messageLoadingVideo = Message(overlay, "messageLoadingVideo", "Loading video...", &view->loadingLabel);
  view->messageLoadingVideoFailed =
      Message(overlay, "messageLoadingVideoFailed", "No video is available right now.\nPlease try again later.");
  view->messageLCheckNetwork =
      Message(overlay, "messageLCheckNetwork", "No internet connection.\nPlease check your network.");
  // The loading message gets no hint, because TapHide ignores taps while it shows.
  TapHint(view->messageLoadingVideoFailed);
  TapHint(view->messageLCheckNetwork);
  // Needs the three message pointers set above: ShowOnly skips null ones, which would leave
  // several messages active together.
  view->Init();
  overlay->SetActive(false);
  control->loadingVideoObject = overlay;
  control->LoadingVideoScript = view;
  return control;
}
