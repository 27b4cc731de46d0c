/*
 * Builds the rows of the tree shop once and then decides which of them are active and when they
 * refresh. Start has to run Init before the first OnValueChanged, since that pass walks the rows
 * Init made. Scrolling sets showInUI on the rows; coin and mode changes then refresh only rows
 * with that flag while the tree panel is open. While it is closed, a coin change checks the rows
 * for a reason to raise the notification badge.
 */
#include "ui/TreeViewManager.h"

#include <algorithm>

#include "core/EventName.h"
#include "economy/TreeManager.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ScrollRect.h"
#include "session/GameEvents.h"
#include "ui/NotificationCenter.h"
#include "ui/Tab.h"
#include "ui/TreeViewItem.h"

namespace {
constexpr float CentreOnItemSeconds = 0.3f;
}  // namespace

ScrollRect* TreeViewManager::GetScrollRect() const { return scrollRect.Get(); }

void TreeViewManager::Awake() { BindInstance(this); }

void TreeViewManager::Start() {
  GameEvents::AddListener(EventName::On_Coin_Changed, Callback<double>(this, &TreeViewManager::OnCoinChanged));
  GameEvents::AddListener(EventName::UpgradeTypeChanged, Callback<>(this, &TreeViewManager::OnUpgradeTypeChanged));
  // Init ends with CheckNotification, which does nothing while the tree tab counts as open, so the
  // tab is set to hidden first.
  if (Tab::Instance()) Tab::Instance()->tabState = TabState::Hide;
  Init();
  if (auto* scroll = scrollRect.Get())
    scrollListener = scroll->AddValueChangedListener([this](Vec2) { OnValueChanged(); });
  // The first layout counts as a scroll: it decides which rows are in view.
  OnValueChanged();
}

void TreeViewManager::OnDestroy() {
  GameEvents::RemoveListener(EventName::On_Coin_Changed, Callback<double>(this, &TreeViewManager::OnCoinChanged));
  GameEvents::RemoveListener(EventName::UpgradeTypeChanged, Callback<>(this, &TreeViewManager::OnUpgradeTypeChanged));
  // -1 means no scroll listener was added. The listener holds a bare this, so it has to go before
  // the manager does.
  if (auto* scroll = scrollRect.Get(); scroll && scrollListener >= 0)
    scroll->RemoveValueChangedListener(scrollListener);
  UnbindInstance(this);
}

void TreeViewManager::Init() {
  GameObject* parent = content.Get();
  TreeManager* catalogue = TreeManager::Instance();
  if (!parent || !catalogue) {
    Log::Error("Tree shop has no content or no tree catalogue");
    return;
  }
  totalSize = 0;
  const auto& trees = catalogue->Trees();
  for (size_t i = 0; i < trees.size(); ++i) {
    GameObject* row = Resources::Instantiate(treeViewTemplate, parent);
    if (!row) return;
    row->SetName("TreeRow" + std::to_string(i));
    // The first row sets the height for the whole list. With itemSize 200 and itemPadding 10 the
    // rows sit at y 0, -210, -420.
    if (i == 0) itemSize = row->Transform().Size().y;
    RectTransform& rect = row->Transform();
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, -(itemSize + itemPadding) * static_cast<float>(i)});
    auto* item = row->GetComponent<TreeViewItem>();
    if (!item) continue;
    item->tree = trees[i];
    item->UpdateUI();
    listTreeViews.emplace_back(item);
  }
  // One row more than the list holds, which leaves room below the last: 20 rows at 210 give 4410.
  totalSize = (itemSize + itemPadding) * static_cast<float>(listTreeViews.size() + 1);
  RectTransform& contentRect = parent->Transform();
  contentRect.SetSize({contentRect.Size().x, totalSize});
  CheckNotification();
}

bool TreeViewManager::TreePanelOpen() const { return Tab::Instance() && Tab::Instance()->tabState == TabState::Tree; }

void TreeViewManager::RefreshShownRows() {
  for (auto& handle : listTreeViews)
    if (auto* item = handle.Get(); item && item->showInUI) item->UpdateUI();
}

void TreeViewManager::OnCoinChanged(double /*coin*/) {
  if (TreePanelOpen()) RefreshShownRows();
  else CheckNotification();
}

void TreeViewManager::OnCoinChangedPublic(double /*coin*/) { RefreshShownRows(); }

void TreeViewManager::OnUpgradeTypeChanged() {
  if (TreePanelOpen()) RefreshShownRows();
}

void TreeViewManager::OnValueChanged() {
  const GameObject* top = topHidePos.Get();
  const GameObject* bottom = bottomHidePos.Get();
  if (!top || !bottom) return;
  const RectTransform& self = Owner().Transform();
  // Markers and rows are brought into this object's local space, so their heights compare directly
  // whatever the scroll offset.
  const float topY = self.InverseTransformPoint(top->Transform().Position()).y;
  const float bottomY = self.InverseTransformPoint(bottom->Transform().Position()).y;
  for (auto& handle : listTreeViews) {
    TreeViewItem* item = handle.Get();
    if (!item) continue;
    const float y = self.InverseTransformPoint(item->Transform().Position()).y;
    // A row is judged by one point, its position, and a row exactly on a marker counts as in view.
    const bool wanted = !(y > topY || y < bottomY);
    // Rows are made switched on but not yet shown: the first pass switches off those out of view.
    if (wanted == item->showInUI && item->Owner().ActiveSelf() == wanted) continue;
    // A row that comes into view shows the state of now.
    if (wanted != item->showInUI) item->UpdateUI();
    item->showInUI = wanted;
    item->Owner().SetActive(wanted);
  }
}

void TreeViewManager::CheckNotification() {
  if (TreePanelOpen() || !NotificationCenter::Instance()) return;
  for (auto& handle : listTreeViews) {
    // Tested again for each row, so the walk ends once the badge flag is up.
    if (NotificationCenter::Instance()->isShowTreeNotification) return;
    if (auto* item = handle.Get(); item && item->CanShowNotification())
      NotificationCenter::Instance()->UpdateNotification(true, NotificationCenter::NotificationType::TreeNotification);
  }
}

void TreeViewManager::OnTreeNotificationShow() {
  for (auto& handle : listTreeViews)
    if (auto* item = handle.Get()) item->OnTreeNotificationShow();
}

void TreeViewManager::ResetNotificationWhenDoneTutorial() {
  for (auto& handle : listTreeViews)
    if (auto* item = handle.Get()) item->canShowNotification = true;
}

void TreeViewManager::HightLight(Tree& tree) {
  for (size_t i = 0; i < listTreeViews.size(); ++i) {
    TreeViewItem* item = listTreeViews[i].Get();
    if (!item || item->tree != &tree) continue;
    item->HighLight();
    ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    // Centre the row: its middle at the middle of the view, within the scroll range.
    const float viewHeight = scroll->ViewBounds().height;
    const float range = totalSize - viewHeight;
    // The whole list fits in the view, so there is nothing to scroll, and the division below would
    // be by zero or less.
    if (range <= 0) return;
    const float rowMiddle = (itemSize + itemPadding) * static_cast<float>(i) + itemSize / 2;
    // The scroll position runs from 1 at the top to 0 at the bottom. With 20 rows of 200 plus 10
    // and a view of 800, range is 3610; the row at index 5 has its middle at 1150, so offset is
    // 750 and the position about 0.79. Index 0 would give -300 and is clamped to the top.
    const float offset = std::clamp(rowMiddle - viewHeight / 2, 0.0f, range);
    Tweens::ScrollVerticalTo(scroll, 1.0f - offset / range, CentreOnItemSeconds);
    return;
  }
}

GameObject* TreeViewManager::GetFirstTreeObject() const {
  if (listTreeViews.empty()) return nullptr;
  TreeViewItem* first = listTreeViews.front().Get();
  return first ? &first->Owner() : nullptr;
}
