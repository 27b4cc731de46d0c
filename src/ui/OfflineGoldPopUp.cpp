/*
 * Shows what the player is owed for time away and pays it when one of the two buttons is pressed.
 * The template function builds the object tree and binds the labels and the x3 button to the
 * component; OnOpen and ShowAmount then fill in the texts. Both the receipt and the payment go
 * through the OfflineEarning singleton, so the popup asks it for the sum at the moment of taking
 * instead of paying the number on screen.
 */
#include "ui/OfflineGoldPopUp.h"

#include "core/GameConfigManager.h"
#include "economy/OfflineEarning.h"
#include "economy/OfflineReceipt.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "services/AnalyticsEventName.h"
#include "ui/PopupBuild.h"
#include "ui/UiBuild.h"

void OfflineGoldPopUp::OnOpen(double amount) {
  TripledRewardPopup::OnOpen(amount);
  if (Label* label = receiptText.Get()) label->SetText(ReceiptText());
  Log::Info("Show Offline Gold Popup");
}

void OfflineGoldPopUp::ShowAmount(double amount) {
  ShowEarning(amount);
  // A new absence changes the time away as well as the sum, so the receipt has to be rewritten
  // together with the amount.
  if (Label* label = receiptText.Get()) label->SetText(ReceiptText());
}

// Computed from live values on each call: time away and rate from OfflineEarning, the cap from the
// current config. Without an OfflineEarning instance the text is empty.
std::string OfflineGoldPopUp::ReceiptText() {
  const OfflineEarning* offline = OfflineEarning::Instance();
  if (!offline) return "";
  return OfflineReceipt::For(offline->AwaySeconds(), offline->LastRate(),
                             GameConfigManager::Current().timeOfflineEarning)
      .Describe();
}

double OfflineGoldPopUp::TakeReward(int times) {
  // What is owed, paid `times` over; 0 when nothing is owed any more.
  OfflineEarning* offline = OfflineEarning::Instance();
  return offline ? offline->Collect(times) : 0.0;
}

const char* OfflineGoldPopUp::TripledEvent() const { return AnalyticsEventName::WATCH_VIDEO_FOR_X3_AWAY_KEY; }

namespace {
GameObject* BuildOfflineGoldPopup(GameObject* parent) {
  GameObject* root = PopupBuild::Frame("OfflineGoldPopup", parent, {900, 1100}, "Welcome back");
  auto* popup = root->AddComponent<OfflineGoldPopUp>();
  UiBuild::Text(UiBuild::Place("awayText", root, {0.5f, 1}, {0.5f, 1}, {0, -150}, {800, 100}),
                "Your scarecrow kept the farm", 52);
  GameObject* icon = UiBuild::Place("icon", root, {0.5f, 1}, {0.5f, 1}, {0, -260}, {220, 220});
  UiBuild::Art(icon, "icons/booster_scarecrow", true);
  Label* coins = UiBuild::Text(UiBuild::Place("coinText", root, {0.5f, 1}, {0.5f, 1}, {0, -500}, {800, 130}), "", 96);
  coins->SetRichText(true);
  // coinText is a reference to the inherited earningText, so this also gives the base class its
  // label.
  popup->coinText = coins;
  Label* receipt =
      UiBuild::Text(UiBuild::Place("receiptText", root, {0.5f, 1}, {0.5f, 1}, {0, -640}, {820, 150}), "", 42);
  receipt->SetWrap(true);
  popup->receiptText = receipt;

  // The two buttons sit at -205 and 205 and are 360 wide, so their inner edges fall at -25 and 25,
  // a gap of 50.
  PopupBuild::CaptionButton("collectButton", root, {-205, -850}, {360, 170}, "ui/button_green", "Collect", 64,
                            popup->CollectAction());
  Button* x3 = PopupBuild::CaptionButton("x3Button", root, {205, -850}, {360, 170}, "ui/button_purple", "x3", 80,
                                         popup->TripleAction(), "icons/video");
  // The popup gets the whole button object, caption and icon included, not just the Button
  // component.
  popup->x3Button = &x3->Owner();
  return root;
}
}  // namespace

void OfflineGoldPopUp::RegisterTemplate() { Resources::RegisterTemplate(Path, BuildOfflineGoldPopup); }
