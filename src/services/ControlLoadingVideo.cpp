#include "services/ControlLoadingVideo.h"

#include "core/Utillib.h"
#include "platform/scene/GameObject.h"
#include "services/AdsGameManager.h"
#include "services/LoadingVideo.h"

bool ControlLoadingVideo::IsShowing() const { return loadingVideoObject && loadingVideoObject->ActiveSelf(); }

void ControlLoadingVideo::Show(Callback<> showVideoContinue, Callback<> failed) {
  LoadingVideoScript->Init();
  LoadingVideoScript->tapHide = Callback<>(this, [this, failed] { Hide(failed); });
  if (Utillib::CheckConnection()) {
    loadingVideoObject->SetActive(true);
    StartRoutine(WaitForVideo(showVideoContinue, failed));
  } else {
    LoadingVideoScript->NotConnect();
    loadingVideoObject->SetActive(true);
    _delayRoutine = StartRoutine(HideAfter(static_cast<float>(timeShowNotConnectNetwork), failed));
  }
}

Routine ControlLoadingVideo::WaitForVideo(Callback<> showVideoContinue, Callback<> failed) {
  co_await WaitForSeconds(static_cast<float>(timeShowLoading));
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
  if (!IsShowing()) return;
  loadingVideoObject->SetActive(false);
  complete();
  _delayRoutine.Stop();
}

ControlLoadingVideo* ControlLoadingVideo::Create() {
  GameObject* root = GameObject::Create("ControlLoadingVideo");
  auto* control = root->AddComponent<ControlLoadingVideo>();
  GameObject* overlay = GameObject::Create("LoadingVideo", root);
  auto* view = overlay->AddComponent<LoadingVideo>();
  view->messageLoadingVideo = GameObject::Create("messageLoadingVideo", overlay);
  view->messageLoadingVideoFailed = GameObject::Create("messageLoadingVideoFailed", overlay);
  view->messageLCheckNetwork = GameObject::Create("messageLCheckNetwork", overlay);
  view->Init();
  overlay->SetActive(false);
  control->loadingVideoObject = overlay;
  control->LoadingVideoScript = view;
  return control;
}
