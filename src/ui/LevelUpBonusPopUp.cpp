/*
 * Adds a persistent debt to the tripled-reward popup, so that a level-up bonus survives an
 * interrupted flight. Opening stores the key of the debt, TakeReward raises it when the bonus is
 * multiplied, and LaunchCoins hands the key to the fly manager, which pays it off as coins land.
 * An empty _owedKey means there is no debt, and the coins credit the wallet directly. OnFade
 * closes the popup and leaves the rating check to another component.
 */
#include "ui/LevelUpBonusPopUp.h"

#include "core/SavePoint.h"
#include "core/SectionSettings.h"
#include "core/TaskUtil.h"
#include "economy/IRatePromptCheck.h"
#include "economy/LevelManager.h"
#include "economy/OwedRewards.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "services/AnalyticsEventName.h"
#include "ui/FlyViewManager.h"
#include "ui/Menu.h"

namespace {
// The rating follow-up runs on a host that outlives the popup.
Component* FollowUpHost() {
  // The menu comes first and the fly manager is the fallback; with neither the result is null and
  // OnFade schedules no follow-up.
  if (Menu::Instance()) return Menu::Instance();
  return FlyViewManager::Instance();
}
}  // namespace

void LevelUpBonusPopUp::OnOpen(double earning, std::string owedKey) {
  // A bonus that is not owed (none was stored for it) flies and is credited as before.
  auto* owed = OwedRewards::Instance();
  // IsOwed reads the key before it is moved. The assignment also clears a key left from an earlier
  // opening.
  _owedKey = owed && owed->IsOwed(owedKey) ? std::move(owedKey) : "";
  OnOpen(earning);
}

double LevelUpBonusPopUp::TakeReward(int times) {
  // The tripled bonus is owed from the moment the video completed, whatever happens next.
  if (times > 1) {
    if (auto* owed = OwedRewards::Instance(); owed && owed->IsOwed(_owedKey)) {
      // With a bonus of 200 and times 3, 600 is recorded under the key before any coin flies, and
      // a save is requested at once.
      owed->Owe(_owedKey, OwedRewards::Currency::Coins, times * _earning);
      SavePoint::Request("tripled level-up bonus");
    }
  }
  return times * _earning;
}

void LevelUpBonusPopUp::LaunchCoins(FlyViewManager& flyer, double amount, Vec2 from) {
  flyer.Collect(amount, from, ObjectFlyType::Coin, nullptr, _owedKey);
}

void LevelUpBonusPopUp::LandWithoutFlight(double amount) {
  Log::Error("No fly manager: the level-up bonus is paid without its flight");
  if (auto* owed = OwedRewards::Instance()) owed->Pay(_owedKey, amount);
}

const char* LevelUpBonusPopUp::TripledEvent() const { return AnalyticsEventName::WATCH_VIDEO_FOR_X3_LEVEL_UP_KEY; }

void LevelUpBonusPopUp::OnFade() {
  if (Component* host = FollowUpHost())
    TaskUtil::Schedule(
        host,
        [] {
          // The lambda captures nothing of the popup, so it can run after the popup is gone. A
          // missing preference counts as true.
          if (!SectionSettings::GetBool(RateShowKey, true)) return;
          if (auto* check = IRatePromptCheck::Instance()) check->CheckAndShowRatePopup();
        },
        fadeTime);
  PlayHidePopup();
}

namespace {
GameObject* BuildLevelUpBonusPopup(GameObject* parent) {
  // Read when the card is built, so the level must already have advanced by then.
  const int level = LevelManager::Instance()->CurrentLevel().Index();
  return TripledRewardPopup::BuildCard<LevelUpBonusPopUp>(parent, {.name = "LevelUpBonusPopup",
                                                                   .height = 980,
                                                                   .title = "Level up!",
                                                                   .lineName = "reachedText",
                                                                   .line = "You reached level " + std::to_string(level),
                                                                   .icon = "icons/level_up",
                                                                   .iconSize = 220,
                                                                   .amountTop = -500});
}
}  // namespace

void LevelUpBonusPopUp::RegisterTemplate() { Resources::RegisterTemplate(Path, BuildLevelUpBonusPopup); }
