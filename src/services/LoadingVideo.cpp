#include "services/LoadingVideo.h"

#include "platform/scene/GameObject.h"

void LoadingVideo::ShowOnly(GameObject* message) {
  for (GameObject* each : {messageLoadingVideo, messageLoadingVideoFailed, messageLCheckNetwork})
    if (each) each->SetActive(each == message);
}

void LoadingVideo::Init() { ShowOnly(messageLoadingVideo); }

void LoadingVideo::LoadVideoFailed() { ShowOnly(messageLoadingVideoFailed); }

void LoadingVideo::NotConnect() { ShowOnly(messageLCheckNetwork); }

void LoadingVideo::TapHide() {
  bool failedShown = messageLoadingVideoFailed && messageLoadingVideoFailed->ActiveSelf();
  bool checkNetworkShown = messageLCheckNetwork && messageLCheckNetwork->ActiveSelf();
  if ((failedShown || checkNetworkShown) && tapHide) tapHide();
}
