#pragma once
// The tree shop list: one row per tree type in catalogue order. Only rows inside the visible
// band are active and refreshed on coin changes; the others wake when they scroll into view.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "session/SessionInstance.h"

class GameObject;
class ScrollRect;
class Tree;
class TreeViewItem;

class TreeViewManager : public Component, public SessionInstance<TreeViewManager> {
 public:
  // The row template's resource path.
  static constexpr const char* treeViewTemplate = "UI/TreeViewItem";

  Handle<GameObject> content;
  Handle<ScrollRect> scrollRect;
  Handle<GameObject> topHidePos, bottomHidePos;
  float itemPadding = 10;
  float itemSize = 0;
  float totalSize = 0;
  std::vector<Handle<TreeViewItem>> listTreeViews;

  ScrollRect* GetScrollRect() const;

  void Init();
  void OnCoinChanged(double coin);
  void OnCoinChangedPublic(double coin);
  void OnUpgradeTypeChanged();
  void OnValueChanged();
  void CheckNotification();
  void OnTreeNotificationShow();
  void ResetNotificationWhenDoneTutorial();
  void HightLight(Tree& tree);
  GameObject* GetFirstTreeObject() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RefreshShownRows();
  bool TreePanelOpen() const;

  int scrollListener = -1;
};
