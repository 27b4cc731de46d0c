/*
 * Switches the tree and booster badges, keeps a flag for each, and plays a sound on every request
 * to show one.
 */
#include "ui/NotificationCenter.h"

#include "platform/scene/GameObject.h"
#include "services/SoundManager.h"
#include "ui/TreeViewManager.h"
#include "ui/TutorialGate.h"

void NotificationCenter::Awake() { BindInstance(this); }

void NotificationCenter::OnDestroy() { UnbindInstance(this); }

void NotificationCenter::UpdateNotification(bool show, NotificationType notificationType) {
  if (show && SoundManager::instance) SoundManager::instance->PlayNotiForTap();
  if (notificationType == NotificationType::TreeNotification) {
    if (auto* badge = treeNotificationObject.Get()) badge->SetActive(show);
    // The flag is set before the tree view is told, so the view can already read the new state.
    // Types other than TreeNotification go to the booster badge.
    isShowTreeNotification = show;
    if (TreeViewManager::Instance()) TreeViewManager::Instance()->OnTreeNotificationShow();
  } else {
    if (auto* badge = powerupNotificationObject.Get()) badge->SetActive(show);
    isShowBoosterNotification = show;
  }
}

bool NotificationCenter::CanShowNotification() const { return TutorialGate::TutorialDone(); }
