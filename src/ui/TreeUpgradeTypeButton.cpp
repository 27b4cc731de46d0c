#include "ui/TreeUpgradeTypeButton.h"

#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "core/SectionSettings.h"
#include "platform/automation/StateDump.h"
#include "platform/ui/Label.h"

void TreeUpgradeTypeButton::Awake() {
  instance = this;
  StateDump::Register("upgradeType", [] {
    return std::string(instance && instance->currentUpgradeType == TreeUpgradeType::X10 ? "X10" : "X1");
  });
}

void TreeUpgradeTypeButton::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  StateDump::Unregister("upgradeType");
}

void TreeUpgradeTypeButton::Start() {
  currentUpgradeType = SectionSettings::TreeUpgradeType() == 1 ? TreeUpgradeType::X10 : TreeUpgradeType::X1;
  UpdateUI();
}

void TreeUpgradeTypeButton::UpdateUI() {
  if (auto* text = currentUpgradeTypeText.Get()) text->SetText(currentUpgradeType == TreeUpgradeType::X10 ? "X10" : "X1");
}

void TreeUpgradeTypeButton::OnUpgradeTypeButtonClick() {
  currentUpgradeType = static_cast<TreeUpgradeType>((static_cast<int>(currentUpgradeType) + 1) % 2);
  SectionSettings::TreeUpgradeType(static_cast<int>(currentUpgradeType));
  UpdateUI();
  EventDispacher<>::Dispatch(EventName::UpgradeTypeChanged);
}
