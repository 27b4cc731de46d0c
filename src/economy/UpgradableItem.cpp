/*
 * Buys one level: the upgrader raises it, the kind's wallet pays, and Bought() runs last, in that
 * order.
 */
#include "economy/UpgradableItem.h"

#include "platform/log/Log.h"

double UpgradableItem::Upgrade() {
  GameController* wallet = Wallet();
  if (!wallet) {
    Log::Error("{} upgrade {} refused: no wallet to pay it", KindName(), id);
    return 0.0;
  }
  if (Levels().MaxUpgraded()) return 0.0;
  const double price = Levels().Upgrade();
  Spend(*wallet, price);
  Bought();
  return price;
}
