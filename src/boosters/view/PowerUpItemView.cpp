/*
 * Shows one booster in the upgrade panel and buys its next level. UpdateUI compares the booster
 * with what the row last showed and touches the widgets only where something differs; it runs on
 * coin changes, on being enabled, after Init and after a purchase. While the row is hidden, coin
 * changes are skipped and made up for in OnEnable.
 */
#include "boosters/view/PowerUpItemView.h"

#include "boosters/AbstractPowerup.h"
#include "core/EventName.h"
#include "core/GameController.h"
#include "core/StringExtension.h"
#include "economy/IAnalyticsSink.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/AnalyticsEventName.h"
#include "services/SoundManager.h"
#include "session/GameEvents.h"

namespace {
// Counts as an empty purse while there is no game controller.
double Coins() { return GameController::Instance() ? GameController::Instance()->GetCoin() : 0.0; }
}  // namespace

void PowerUpItemView::Start() {
  GameEvents::AddListener(EventName::On_Coin_Changed, Callback<double>(this, &PowerUpItemView::OnCoinChanged));
}

// May come before Init has set a booster; UpdateUI then returns at once.
void PowerUpItemView::OnEnable() { UpdateUI(); }

void PowerUpItemView::OnDestroy() {
  GameEvents::RemoveListener(EventName::On_Coin_Changed, Callback<double>(this, &PowerUpItemView::OnCoinChanged));
}

void PowerUpItemView::OnCoinChanged(double) {
  // A hidden panel catches up when it is shown (OnEnable).
  if (Owner().ActiveInHierarchy()) UpdateUI();
}

void PowerUpItemView::Init(AbstractPowerup* value) {
  powerUp = value;
  // One differing field is enough to rebuild all texts, so the old cost and value need no reset.
  shownLevel = -1;
  shownCanUpgrade = -1;
  // A hidden panel is filled in when it is shown (OnEnable).
  if (Owner().ActiveInHierarchy()) UpdateUI();
}

void PowerUpItemView::UpdateUI() {
  if (!powerUp) return;
  const int level = powerUp->CurrentLevel();
  const double cost = powerUp->upgrader->GetCost();
  const double value = powerUp->GetCurrentValue();
  // The level alone is not enough: the scarecrow's value follows the trees. At n = 1 its share is
  // 8 percent, so a base production going from 1000 to 2000 moves it from 80 to 160 at the same
  // level.
  if (level != shownLevel || cost != shownCost || value != shownValue) {
    shownLevel = level;
    shownCost = cost;
    shownValue = value;
    if (Image* image = icon.Get()) image->SetSprite(powerUp->icon);
    if (Label* label = nameText.Get()) label->SetText(powerUp->name);
    if (Label* label = levelText.Get()) label->SetText("Lv.<color=#31BE63>" + std::to_string(level) + "</color>");
    if (Label* label = descriptionText.Get()) label->SetText(powerUp->DescriptionAt(value));
    if (Label* label = costText.Get()) label->SetText("<sprite=0> " + StringExtension::ToCurrency(cost));
  }
  // Checked apart from the texts, because the balance can cross the price while level, cost and
  // value stay as they were.
  const bool canUpgrade = powerUp->CanUpgrade(Coins(), 1);
  // The shown state is 0 or 1 after the first pass; the initial -1 matches neither, so the button
  // is set at least once.
  if (static_cast<int>(canUpgrade) == shownCanUpgrade) return;
  shownCanUpgrade = canUpgrade;
  if (Button* button = upgradeButton.Get()) button->SetInteractable(canUpgrade);
  if (Image* image = upgradeButtonImage.Get()) image->SetSprite(canUpgrade ? canUpgradeSprite : canNotUpgradeSprite);
}

void PowerUpItemView::OnUpgradeButtonClick() {
  // Checks again at the click, as the balance may have changed since the button was last drawn.
  if (!powerUp || !powerUp->CanUpgrade(Coins(), 1)) return;
  powerUp->Upgrade();
  // Spending announced the new balance, which refreshed the rows; the level shows at once too.
  UpdateUI();
  const std::string code = powerUp->AnalyticsCode();
  IAnalyticsSink::Instance().SendLogEvent(AnalyticsEventName::UpdateBooster(code));
  // Sent after the upgrade, so the reported level is the new one.
  IAnalyticsSink::Instance().SendLogEvent(AnalyticsEventName::UpdateBoosters(code, powerUp->CurrentLevel()));
}

void PowerUpItemView::PlaySoundUpgradeButtonClick() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButtonUpgrade();
}
