/*
 * Keeps the upgrade mode that shop rows read when they price an upgrade. Start restores it from
 * the settings. A press advances it, stores it and redraws the label before listeners are told, so
 * they read the new mode.
 */
#include "ui/TreeUpgradeTypeButton.h"

#include "core/EventName.h"
#include "core/SectionSettings.h"
#include "platform/automation/StateDump.h"
#include "platform/ui/Label.h"
#include "session/GameEvents.h"

void TreeUpgradeTypeButton::Awake() {
  BindInstance(this);
  StateDump::Register("upgradeType", [] {
    return std::string(Instance() ? TreeUpgradeTypeName(Instance()->currentUpgradeType) : "X1");
  });
}

void TreeUpgradeTypeButton::OnDestroy() {
  if (Instance() != this) return;
  UnbindInstance(this);
  StateDump::Unregister("upgradeType");
}

void TreeUpgradeTypeButton::Start() {
  currentUpgradeType = TreeUpgradeTypeFromStored(SectionSettings::TreeUpgradeType());
  UpdateUI();
}

void TreeUpgradeTypeButton::UpdateUI() {
  if (auto* text = currentUpgradeTypeText.Get())
    text->SetText(currentUpgradeType == TreeUpgradeType::Max ? "MAX" : TreeUpgradeTypeName(currentUpgradeType));
}

void TreeUpgradeTypeButton::OnUpgradeTypeButtonClick() {
  // Relies on the enum running 0, 1, 2: X1 goes to X10, then Max, and (2 + 1) % 3 returns to X1.
  currentUpgradeType = static_cast<TreeUpgradeType>((static_cast<int>(currentUpgradeType) + 1) % 3);
  SectionSettings::TreeUpgradeType(static_cast<int>(currentUpgradeType));
  UpdateUI();
  GameEvents::Dispatch(EventName::UpgradeTypeChanged);
}
