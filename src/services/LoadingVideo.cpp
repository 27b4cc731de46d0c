/*
 * Switches the overlay between its messages by toggling their objects, so the active object is
 * itself the state that taps, the dots and ShownMessage read back.
 */
#include "services/LoadingVideo.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Label.h"

void LoadingVideo::ShowOnly(GameObject* message) {
  for (GameObject* each : {messageLoadingVideo, messageLoadingVideoFailed, messageLCheckNetwork})
    if (each) each->SetActive(each == message);
}

void LoadingVideo::Init() { ShowOnly(messageLoadingVideo); }

void LoadingVideo::LoadVideoFailed() { ShowOnly(messageLoadingVideoFailed); }

void LoadingVideo::NotConnect() { ShowOnly(messageLCheckNetwork); }

// Looks at the messages alone, so after Init it answers "loading" even while the overlay is
// hidden.
const char* LoadingVideo::ShownMessage() const {
  if (messageLCheckNetwork && messageLCheckNetwork->ActiveSelf()) return "noNetwork";
  if (messageLoadingVideoFailed && messageLoadingVideoFailed->ActiveSelf()) return "noVideo";
  if (messageLoadingVideo && messageLoadingVideo->ActiveSelf()) return "loading";
  return "";
}

void LoadingVideo::TapHide() {
  bool failedShown = messageLoadingVideoFailed && messageLoadingVideoFailed->ActiveSelf();
  bool checkNetworkShown = messageLCheckNetwork && messageLCheckNetwork->ActiveSelf();
  if ((failedShown || checkNetworkShown) && tapHide) tapHide();
}

void LoadingVideo::Update() {
  if (!loadingLabel || !messageLoadingVideo || !messageLoadingVideo->ActiveSelf()) return;
  // Two steps a second, wrapping after three dots: at 1.6 seconds 3.2 becomes 3 dots, at 2.0
  // seconds 4 % 4 gives none.
  int dots = static_cast<int>(Time::UnscaledTotalTime() * 2) % 4;
  loadingLabel->SetText("Loading video" + std::string(static_cast<size_t>(dots), '.'));
}
