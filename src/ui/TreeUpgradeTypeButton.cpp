#include "ui/TreeUpgradeTypeButton.h"

#include "core/EventName.h"
#include "core/SectionSettings.h"
#include "platform/automation/StateDump.h"
#include "platform/ui/Label.h"
#include "session/GameEvents.h"

void TreeUpgradeTypeButton::Awake() {
  BindInstance(this);
  StateDump::Register("upgradeType", [] {
    return std::string(Instance() && Instance()->currentUpgradeType == TreeUpgradeType::X10 ? "X10" : "X1");
  });
}

void TreeUpgradeTypeButton::OnDestroy() {
  if (Instance() != this) return;
  UnbindInstance(this);
  StateDump::Unregister("upgradeType");
}

void TreeUpgradeTypeButton::Start() {
  currentUpgradeType = SectionSettings::TreeUpgradeType() == 1 ? TreeUpgradeType::X10 : TreeUpgradeType::X1;
  UpdateUI();
}

void TreeUpgradeTypeButton::UpdateUI() {
  if (auto* text = currentUpgradeTypeText.Get())
    text->SetText(currentUpgradeType == TreeUpgradeType::X10 ? "X10" : "X1");
}

void TreeUpgradeTypeButton::OnUpgradeTypeButtonClick() {
  currentUpgradeType = static_cast<TreeUpgradeType>((static_cast<int>(currentUpgradeType) + 1) % 2);
  SectionSettings::TreeUpgradeType(static_cast<int>(currentUpgradeType));
  UpdateUI();
  GameEvents::Dispatch(EventName::UpgradeTypeChanged);
}
