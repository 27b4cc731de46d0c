/*
 * Draws one row of the artifact panel and handles its upgrade button. Init hands over the artifact
 * and draws it; from Start on, each announced relic change redraws the row, since the balance
 * decides whether the button works. UpdateUI derives everything from the artifact and the balance,
 * so it can be repeated freely, and it does nothing before Init has supplied an artifact. Each
 * widget handle is checked before use, so a row may lack some of them.
 */
#include "artifacts/view/ArtifactItemView.h"

#include "artifacts/AbstractArtifact.h"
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
// Without a game controller the balance counts as 0.
double Relics() { return GameController::Instance() ? GameController::Instance()->GetRelics() : 0.0; }

// Switches the label's whole game object on or off, not just its text.
void Show(const Handle<Label>& label, bool shown) {
  if (Label* l = label.Get()) l->Owner().SetActive(shown);
}
}  // namespace

void ArtifactItemView::Start() {
  GameEvents::AddListener(EventName::On_Relics_Changed, Callback<double>(this, &ArtifactItemView::OnRelicsChanged));
  listening = true;
}

// Removes the listener only if Start has added it. The callback is built anew, so it must name the
// same object and method as the one in Start.
void ArtifactItemView::OnDestroy() {
  if (!listening) return;
  GameEvents::RemoveListener(EventName::On_Relics_Changed, Callback<double>(this, &ArtifactItemView::OnRelicsChanged));
}

void ArtifactItemView::OnRelicsChanged(double) { UpdateUI(); }

void ArtifactItemView::Init(AbstractArtifact* value) {
  artifact = value;
  UpdateUI();
}

void ArtifactItemView::UpdateUI() {
  if (!artifact) return;
  if (Image* image = icon.Get()) image->SetSprite(artifact->icon);
  if (Label* label = nameText.Get()) label->SetText(artifact->Name);
  const bool unlocked = artifact->Unlocked();
  Show(levelText, unlocked);
  Show(descriptionText, unlocked);
  if (Label* label = upgradeTittleText.Get()) label->SetText(unlocked ? "Upgrade" : "Unlock");
  if (unlocked) {
    if (Label* label = levelText.Get())
      label->SetText("Lv.<color=#31BE63>" + std::to_string(artifact->CurrentLevel()) + "</color>");
    if (Label* label = descriptionText.Get()) label->SetText(artifact->Description());
  }
  // The price is in relics: the relic's inline icon.
  if (Label* label = costText.Get())
    label->SetText("<sprite=1>" + StringExtension::ToCurrency(artifact->upgrader.GetCost()));

  const bool canUpgrade = artifact->CanUpgrade(Relics(), 1);
  if (Button* button = upgradeButton.Get()) button->SetInteractable(canUpgrade);
  if (Image* image = upgradeButtonImage.Get()) image->SetSprite(canUpgrade ? canUpgradeImage : canNotUpgradeImage);
  // An affordable level shows its price with the button enabled, and one that is too dear keeps
  // the price with the button disabled. At the maximum level the marker replaces both price and
  // caption.
  ShowPrice(canUpgrade || !artifact->upgrader.MaxUpgraded());
}

void ArtifactItemView::ShowPrice(bool shown) {
  if (GameObject* marker = maxUpgradeObj.Get()) marker->SetActive(!shown);
  Show(costText, shown);
  Show(upgradeTittleText, shown);
}

void ArtifactItemView::OnUpgradeButtonClick() {
  // Checked again at the click, because the button's state dates from the last redraw.
  if (!artifact || !artifact->CanUpgrade(Relics(), 1)) return;
  artifact->Upgrade();
  // Spending announced the new balance, which refreshed every row.
  UpdateUI();
  // Sent after Upgrade, so the second event carries the level the artifact has after the purchase.
  const std::string code = artifact->AnalyticsCode();
  IAnalyticsSink::Instance().SendLogEvent(AnalyticsEventName::UpdateArtifact(code));
  IAnalyticsSink::Instance().SendLogEvent(AnalyticsEventName::UpdateArtifacts(code, artifact->CurrentLevel()));
}

void ArtifactItemView::PlaySoundUpgradeButtonClick() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButtonUpgrade();
}
