/*
 * Pays out a spin's prize and builds the popup that shows it. The builder creates the widgets and
 * stores their handles in the component; OnOpen then fills them from a reward item and arms the
 * claim. OnClaim asks the wheel for the prize, and the amount granted there drives the flying
 * icons, while the item kept from OnOpen decides which icon flies.
 */
#include "spin/view/SpinRewardPopup.h"

#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/WorldCamera.h"
#include "services/SoundManager.h"
#include "spin/SpinManager.h"
#include "ui/BaseButton.h"
#include "ui/FlyViewManager.h"
#include "ui/Menu.h"
#include "ui/Tab.h"
#include "ui/TutorialGate.h"
#include "ui/UiBuild.h"

namespace {
constexpr const char* SpecialPlantMenuStep = "TapToOpenSpecialPlantMenu";
}  // namespace

void SpinRewardPopup::Start() {
  closing = false;
  Popup::Start();
}

// Clearing `claimed` arms the claim again each time a prize is shown, so OnOpen has to run before
// the button can grant anything for a new item.
void SpinRewardPopup::OnOpen(const SpinRewardItem& item) {
  rewardItem = item;
  claimed = false;
  if (Label* label = titleText.Get()) label->SetText(item.rewardTittle);
  if (Label* label = descriptionText.Get()) label->SetText(item.rewardDescription);
  if (Image* image = rewardImage.Get()) image->SetSprite(item.rewardImage);
  // Set both ways on each open, so the frame of an earlier card prize does not stay behind a prize
  // of another type.
  if (GameObject* frame = cardRewardImageObj.Get()) frame->SetActive(item.rewardType == SpinType::CollectCard);
  if (SoundManager::instance) SoundManager::instance->PlayShowHidePopup();
}

void SpinRewardPopup::OnClaim() {
  if (claimed) return;
  // Raised before the wheel is asked, so a second press while the popup is closing grants nothing
  // more.
  claimed = true;
  // With no wheel, or an empty answer from it, nothing flies, but the popup still closes below.
  if (SpinManager* wheel = SpinManager::Instance())
    if (auto granted = wheel->ReceiveSpinValue()) FlyPrize(granted->amount);
  // The step is switched on from the callback given to the tab's Close, not here; without a tab it
  // is not activated at all.
  if (TutorialGate::CanActivate(SpecialPlantMenuStep, true, false))
    if (Tab* tab = Tab::Instance()) tab->Close([] { TutorialGate::Activate(SpecialPlantMenuStep); });
  Close();
}

void SpinRewardPopup::FlyPrize(double amount) {
  // Coins and relics were credited by the claim; the icons only show them on their way.
  const bool coins = rewardItem.rewardType == SpinType::Gold;
  // Prizes other than gold and cards have no fly target here, so they end without icons.
  if (!coins && rewardItem.rewardType != SpinType::CollectCard) return;
  FlyViewManager* flyer = FlyViewManager::Instance();
  Menu* menu = Menu::Instance();
  if (!flyer || !menu) return;
  // Text, target and parent are set before ShowPaid, which brings the amount and the starting
  // point: the popup's own position turned into world space.
  flyer->StoreSth(coins ? menu->coinFlyTargetText.Get() : menu->relicsFlyTargetText.Get());
  flyer->SetTargetTran(coins ? menu->coinFlyTargetObject.Get() : menu->relicsFlyTargetObject.Get());
  flyer->FlyObjParent(&flyer->Owner());
  flyer->ShowPaid(amount, WorldCamera::CanvasToWorld(Owner().Transform().Position()),
                  coins ? ObjectFlyType::Coin : ObjectFlyType::Relics, nullptr);
}

namespace {
GameObject* BuildSpinRewardPopup(GameObject* parent) {
  GameObject* root = UiBuild::Place("SpinRewardPopup", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {900, 980});
  auto* popup = root->AddComponent<SpinRewardPopup>();
  UiBuild::Art(root, "ui/popup_frame");

  GameObject* header = UiBuild::Place("header", root, {0.5f, 1}, {0.5f, 0.5f}, {0, -20}, {700, 170});
  UiBuild::Art(header, "ui/popup_header");
  UiBuild::Caption(header, "You won!", 84);

  // The card frame stands behind the picture of a card prize.
  GameObject* card = UiBuild::Place("cardRewardImageObj", root, {0.5f, 1}, {0.5f, 1}, {0, -130}, {280, 310});
  UiBuild::Art(card, "ui/panel_row");
  // Stays hidden until OnOpen meets a card prize.
  card->SetActive(false);
  popup->cardRewardImageObj = card;

  GameObject* image = UiBuild::Place("rewardImage", root, {0.5f, 1}, {0.5f, 1}, {0, -150}, {260, 260});
  popup->rewardImage = UiBuild::Art(image, "", true);

  GameObject* title = UiBuild::Place("titleText", root, {0.5f, 1}, {0.5f, 1}, {0, -430}, {800, 110});
  popup->titleText = UiBuild::Text(title, "", 80);
  GameObject* description = UiBuild::Place("descriptionText", root, {0.5f, 1}, {0.5f, 1}, {0, -545}, {780, 160});
  popup->descriptionText = UiBuild::Text(description, "", 50);

  // The callback keeps a handle, not the bare pointer, so a press that completes after the popup
  // is gone does nothing.
  Handle<SpinRewardPopup> self(popup);
  GameObject* claim = UiBuild::Place("claimButton", root, {0.5f, 0}, {0.5f, 0}, {0, 60}, {420, 170});
  auto* press = claim->AddComponent<BaseButton>();
  UiBuild::MakeButton(claim, "ui/button_green", nullptr);
  UiBuild::Caption(claim, "Claim", 64);
  press->completedAnimCallback = [self] {
    if (self) self->OnClaim();
  };
  return root;
}
}  // namespace

void SpinRewardPopup::RegisterTemplate() { Resources::RegisterTemplate(Path, BuildSpinRewardPopup); }
