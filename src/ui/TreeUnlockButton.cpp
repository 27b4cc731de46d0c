/*
 * Shows one of two faces on a tree's unlock button, free or priced, and enables it only when the
 * tree can be unlocked.
 */
#include "ui/TreeUnlockButton.h"

#include "core/StringExtension.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

void TreeUnlockButton::UpdateUI(TreeUnlockButtonState unlockState, double unlockCost, int unlockLevel) {
  // The free face also carries the level requirement, so a tree locked by level shows "Unlock at
  // Lv." and no price. With CanUnlock, a cost of 0 shows the free face and 500 the priced one.
  const bool showFree = unlockState == TreeUnlockButtonState::NotEnoughlevel ||
                        (unlockState == TreeUnlockButtonState::CanUnlock && unlockCost <= 0);
  if (auto* free = freeUnlockContainer.Get()) free->SetActive(showFree);
  if (auto* priced = notFreeUnlockContainer.Get()) priced->SetActive(!showFree);

  if (!showFree)
    if (auto* text = unlockCostText.Get()) text->SetText("<sprite=0> " + StringExtension::ToCurrency(unlockCost));
  if (unlockState == TreeUnlockButtonState::NotEnoughlevel)
    if (auto* text = unlockFreeDescriptionText.Get()) text->SetText("Unlock at \nLv." + std::to_string(unlockLevel));

  const bool canUnlock = unlockState == TreeUnlockButtonState::CanUnlock;
  if (auto* button = thisButton.Get()) button->SetInteractable(canUnlock);
  if (auto* image = thisImage.Get()) image->SetSprite(canUnlock ? canUnlockSprite : canNotUnlockSprite);
}
