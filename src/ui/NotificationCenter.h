#pragma once
// The red badges on the tree and booster tab buttons that tell the player something new can be
// bought.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "session/SessionInstance.h"

class GameObject;

class NotificationCenter : public Component, public SessionInstance<NotificationCenter> {
 public:
  enum class NotificationType { TreeNotification = 0, PowerupNotification = 1 };

  Handle<GameObject> treeNotificationObject;
  Handle<GameObject> powerupNotificationObject;
  bool isShowTreeNotification = false;
  bool isShowBoosterNotification = false;

  bool IsShowTreeNotification() const { return isShowTreeNotification; }
  void UpdateNotification(bool show, NotificationType notificationType);
  // True once the tutorial is done.
  bool CanShowNotification() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
