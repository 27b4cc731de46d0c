/*
 * Drives one shop row from the state of its tree: UpdateUI reads the upgrader, the coins and the
 * player level, fills the labels and picks the button to show. Upgrade presses change the tree and
 * then call UpdateUI again, as do the plant and sell events, which each row hears and filters by
 * its tree's id. The number of levels priced by UpdateUI is kept in maxLevelcanUpgrade and is what
 * OnUpgrade buys. canShowNotification is a separate latch: showing the badge clears it, an upgrade
 * sets it again.
 */
#include "ui/TreeViewItem.h"

#include "board/BoardManager.h"
#include "board/PlantManager.h"
#include "core/EventName.h"
#include "core/GameController.h"
#include "core/SectionSettings.h"
#include "core/StringExtension.h"
#include "economy/Formula.h"
#include "economy/LevelManager.h"
#include "economy/Tree.h"
#include "platform/device/Vibration.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/AdsGameManager.h"
#include "services/SoundManager.h"
#include "session/GameEvents.h"
#include "ui/BoardControls.h"
#include "ui/NotificationCenter.h"
#include "ui/Tab.h"
#include "ui/TreeUnlockButton.h"
#include "ui/TreeUpgradeTypeButton.h"
#include "ui/TutorialGate.h"

namespace {
constexpr int MultiLevelMax = 10;
constexpr int MultiLevelVibrationMs = 35;

double Coins() { return GameController::Instance() ? GameController::Instance()->GetCoin() : 0.0; }

int PlayerLevel() { return LevelManager::Instance()->CurrentLevel().Index(); }

// The live toggle wins; the stored setting serves while no toggle exists, so a row can be priced
// before that button has been created.
TreeUpgradeType UpgradeMode() {
  if (TreeUpgradeTypeButton::Instance()) return TreeUpgradeTypeButton::Instance()->currentUpgradeType;
  return TreeUpgradeTypeFromStored(SectionSettings::TreeUpgradeType());
}

void SetText(const Handle<Label>& label, const std::string& text) {
  if (auto* l = label.Get()) l->SetText(text);
}

void Show(Button* button, bool shown) {
  if (button) button->Owner().SetActive(shown);
}
}  // namespace

void TreeViewItem::Awake() {
  // Rows hear plantings and sales while they are scrolled away or their panel is closed (a row
  // switched off before its first frame never starts), so they listen from creation on.
  if (listening) return;
  listening = true;
  GameEvents::AddListener(EventName::On_Start_Plant_Waitting,
                          Callback<std::string>(this, &TreeViewItem::OnStartPlantWaitting));
  GameEvents::AddListener(EventName::On_Stop_Plant_Waitting,
                          Callback<std::string>(this, &TreeViewItem::OnStopPlantWaitting));
  GameEvents::AddListener(EventName::SellTree, Callback<std::string>(this, &TreeViewItem::OnSellTree));
}

void TreeViewItem::OnDestroy() {
  if (!listening) return;
  GameEvents::RemoveListener(EventName::On_Start_Plant_Waitting,
                             Callback<std::string>(this, &TreeViewItem::OnStartPlantWaitting));
  GameEvents::RemoveListener(EventName::On_Stop_Plant_Waitting,
                             Callback<std::string>(this, &TreeViewItem::OnStopPlantWaitting));
  GameEvents::RemoveListener(EventName::SellTree, Callback<std::string>(this, &TreeViewItem::OnSellTree));
  listening = false;
}

void TreeViewItem::Update() {
  if (!isVideoCompleted || !tree) return;
  // Cleared before the dispatch, so that one finished video gives one event.
  isVideoCompleted = false;
  GameEvents::Dispatch(EventName::On_Watch_Video_Completed_From_TreeView, tree->idString);
}

void TreeViewItem::OnStartPlantWaitting(std::string key) {
  if (!tree || key != tree->idString) return;
  tree->StartPlanting();
  UpdateUI();
}

void TreeViewItem::OnStopPlantWaitting(std::string key) {
  if (!tree || key != tree->idString) return;
  Log::Info("{} Stop Plant Waiting", tree->Name());
  tree->Plantting(false);
  UpdateUI();
}

void TreeViewItem::OnSellTree(std::string key) {
  if (!tree || key != tree->idString) return;
  BoardManager::Instance()->SellTree(*tree);
  UpdateUI();
}

// Buttons are matched by pointer, so passing null hides all four. An unlock control without a
// Button of its own cannot be matched that way: UpdateUI then passes null for it, and the last
// line switches the whole control on for null and off for a real button.
void TreeViewItem::ShowOnly(Button* shown) {
  Button* unlock = unlockButton ? unlockButton->thisButton.Get() : nullptr;
  for (Button* button : {watchVideoButton.Get(), unlock, plantButton.Get(), upgradeButton.Get()})
    Show(button, button == shown);
  if (unlockButton && !unlock) unlockButton->Owner().SetActive(shown == nullptr);
}

// At least 1 even when nothing is affordable, so the row can still show the price of the next
// level. With coins for 37 levels, X1 gives 1, X10 gives 10 and Max gives 37; with coins for 4,
// X10 and Max both give 4.
int TreeViewItem::LevelsToBuy() const {
  if (UpgradeMode() == TreeUpgradeType::X1) return 1;
  const int affordable = tree->upgrader.GetMaxLevelsCanUpgrade(Coins());
  if (UpgradeMode() == TreeUpgradeType::Max) return std::max(1, affordable);
  return std::max(1, std::min(affordable, MultiLevelMax));
}

void TreeViewItem::UpdateUI() {
  if (!tree) return;
  TreeUpgrader& u = tree->upgrader;
  if (auto* image = icon.Get()) image->SetSprite(tree->Icon(u.CurrentLevel()));
  SetText(nameText, tree->Name());
  if (u.seed > 0) {
    SetText(seedText, "Seed " + std::to_string(u.seed));
    // The tag is made once: rows refresh on every coin change.
    static const std::string levelOpen = "Lv.<color=" + Palette::TreeLevelNumber.ToHex() + ">";
    SetText(levelText, levelOpen + std::to_string(u.CurrentLevel()) + "</color>");
    SetText(dpsText, StringExtension::ToCurrency(tree->baseDpsValue * Formula::TreeOxigenProduction()) + "<sprite=0>");
  } else {
    SetText(seedText, "");
    SetText(levelText, "");
    SetText(dpsText, "");
  }

  Button* unlock = unlockButton ? unlockButton->thisButton.Get() : nullptr;
  // The order of the tests decides the button: growing comes before all else, then a tree with no
  // seed that can be unlocked, then a full level, then an upgrade. Only the two unlock cases go on
  // to the last line; the others return.
  if (tree->Plantting()) {
    ShowOnly(watchVideoButton.Get());
    return;
  }
  TreeUnlockButtonState state;
  if (u.seed <= 0 && tree->CanUnlocked()) {
    ShowOnly(unlock);
    if (auto* image = unlockButton->thisImage.Get()) image->SetSprite(canUnlockedSprite);
    state = TreeUnlockButtonState::CanUnlock;
  } else if (u.seed > 0 && u.CurrentLevel() == u.maxLevel) {
    ShowOnly(plantButton.Get());
    return;
  } else if (u.seed > 0) {
    ShowOnly(upgradeButton.Get());
    // Tested apart from maxLevelcanUpgrade, which is at least 1: with no coins the row reads X1
    // with its cost, but the button is off.
    const int affordable = u.GetMaxLevelsCanUpgrade(Coins());
    maxLevelcanUpgrade = LevelsToBuy();
    SetText(upgradeCostText, "<sprite=0> " + StringExtension::ToCurrency(u.GetTotalCost(maxLevelcanUpgrade)));
    SetText(upgradeDescriptionText, "X" + std::to_string(maxLevelcanUpgrade));
    if (auto* button = upgradeButton.Get()) {
      button->SetInteractable(affordable > 0);
      if (auto* image = button->Owner().GetComponent<Image>())
        image->SetSprite(affordable > 0 ? canUpgradeSprite : cannotUpgradeSprite);
    }
    return;
  } else {
    ShowOnly(unlock);
    // CanUnlocked() has refused here; this says whether the level is the reason. With
    // levelUnlocked 5, a player level of 4 gives NotEnoughlevel and one of 5 gives EnoughLevel.
    state = PlayerLevel() < tree->levelUnlocked ? TreeUnlockButtonState::NotEnoughlevel
                                                : TreeUnlockButtonState::EnoughLevel;
  }
  if (unlockButton) unlockButton->UpdateUI(state, tree->UnlockedCost(), tree->levelUnlocked);
}

void TreeViewItem::OnUpgrade() {
  // Coins may have changed since the row was drawn, so the displayed count is checked again
  // against the current balance.
  if (!tree || !tree->CanUpgrade(maxLevelcanUpgrade, Coins())) return;
  // A copy, because UpdateUI recomputes the field; the purchase and the sound go by the same
  // count.
  const int bought = maxLevelcanUpgrade;
  tree->Upgrade(bought);
  if (bought > 1) PlaySoundButtonX10();
  else PlaySoundButtonUpgrade();
  canShowNotification = true;
  UpdateUI();
}

void TreeViewItem::OnUpgradeX10() {
  if (!tree) return;
  // Ignores the selected mode and counts from the current coins: 23 affordable levels buy 10, 4
  // buy 4, and none leaves the tree untouched.
  const int affordable = std::min(tree->upgrader.GetMaxLevelsCanUpgrade(Coins()), MultiLevelMax);
  if (affordable <= 0) return;
  tree->UpgradeX10(affordable);
  canShowNotification = true;
  UpdateUI();
}

void TreeViewItem::OnPlant() {
  if (!tree) return;
  Log::Info("HightLight");
  if (PlantManager::Instance()) PlantManager::Instance()->Highlight(*tree);
  BoardControls::MoveToFloorUnlockItem();
  if (TutorialGate::IsShowing("TapHereToPlant")) {
    TutorialGate::Deactivate("TapHereToPlant");
    TutorialGate::Activate("TapToSelectSlotToPlant", 0.5f);
  } else if (TutorialGate::IsShowing("TapToSelectSlotToPlant")) {
    TutorialGate::Activate("TapToSelectSlotToPlant", 0.5f);
  }
}

void TreeViewItem::OnWatchVideo() {
  auto* ads = AdsGameManager::Instance;
  if (!ads) return;
  // The video may outlast the row, so the callback goes through a handle and does nothing once the
  // row is gone.
  Handle<TreeViewItem> self(this);
  // Waits for a video, saying so when none can come; the growth ends in the next frame.
  ads->WatchRewardedVideo(Callback<>(this,
                                     [self] {
                                       if (self) self->isVideoCompleted = true;
                                     }),
                          Callback<>());
}

void TreeViewItem::HighLight() {
  Image* image = thisImage.Get();
  if (!image) return;
  // Saved only when no highlight is running: during one the image holds a passing colour, and
  // saving that would leave the row tinted for good.
  if (!highlighting) restingColor = image->GetColor();
  highlighting = true;
  Tweens::KillTarget(image);
  image->SetColor(hightLightColor);
  Tweens::ColorTo(image, restingColor, 1.0f)->SetDelay(0.5f).OnComplete([this] { highlighting = false; });
}

bool TreeViewItem::CanShowNotification() const {
  if (!tree) return false;
  if (Tab::Instance() && Tab::Instance()->tabState == TabState::Tree) return false;
  if (!NotificationCenter::Instance() || !NotificationCenter::Instance()->CanShowNotification()) return false;
  if (!canShowNotification) return false;
  const TreeUpgrader& u = tree->upgrader;
  if (u.seed <= 0) return tree->CanUnlocked();
  return !u.MaxUpgraded() && u.GetMaxLevelsCanUpgrade(Coins()) > 0;
}

void TreeViewItem::OnTreeNotificationShow() {
  if (!tree) return;
  const TreeUpgrader& u = tree->upgrader;
  // A locked tree that cannot be unlocked yet did not call for the badge and stays armed, so it
  // can raise one later.
  if (u.seed > 0 || tree->CanUnlocked()) canShowNotification = false;
}

void TreeViewItem::PlaySoundButtonClick() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
}

void TreeViewItem::PlaySoundButtonUpgrade() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButtonUpgrade();
}

void TreeViewItem::PlaySoundButtonX10() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButtonX10();
  if (SectionSettings::VibrationsEnable()) Vibration::Vibrate(MultiLevelVibrationMs);
}
