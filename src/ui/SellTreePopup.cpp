/*
 * Supplies what a tree sale adds to the shared tripled-reward popup: the payment of the extra
 * coins, the analytics event and the card's texts and sizes. The base class holds the amount in
 * _earning, and TakeReward turns it into the total for the chosen multiple.
 */
#include "ui/SellTreePopup.h"

#include "core/GameController.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/resources/Resources.h"
#include "services/AnalyticsEventName.h"

// With _earning 500, times 1 pays nothing more and returns 500; times 3 adds 1000 to the wallet
// and returns 1500.
double SellTreePopup::TakeReward(int times) {
  // The sale paid the single amount; a tripling pays the other two thirds, committed at once.
  if (times > 1) {
    GameController* wallet = GameController::Instance();
    if (!wallet) {
      Log::Error("No wallet: the tripled sale is lost");
      return times * _earning;
    }
    // The wallet is saved before the flush so that the commit includes the new balance. A failed
    // commit is logged, and the coins stay in the wallet.
    wallet->AddCoin((times - 1) * _earning);
    wallet->Save();
    if (!Preferences::Instance().Flush(Preferences::Durability::Full))
      Log::Error("Tripled sale: the store did not commit");
  }
  return times * _earning;
}

const char* SellTreePopup::TripledEvent() const { return AnalyticsEventName::WATCH_VIDEO_SELLTREE; }

namespace {
GameObject* BuildSellTreePopup(GameObject* parent) {
  return TripledRewardPopup::BuildCard<SellTreePopup>(parent, {.name = "SellTreePopup",
                                                               .height = 900,
                                                               .title = "Tree sold",
                                                               .lineName = "soldText",
                                                               .line = "Your tree fetched",
                                                               .icon = "icons/coin",
                                                               .iconSize = 200,
                                                               .amountTop = -480});
}
}  // namespace

void SellTreePopup::RegisterTemplate() { Resources::RegisterTemplate(Path, BuildSellTreePopup); }
