/*
 * Decides after a level-up whether to offer the rate popup. CheckAndShowRatePopup gathers the
 * level, the config and a random draw, and leaves the decision to IsPromptDue, which is static and
 * depends on its arguments alone. Whether the player has rated is kept apart, in a stored flag
 * that MarkRated clears and ShowsPrompt reads.
 */
#include "ui/RateController.h"

#include "core/GameConfigManager.h"
#include "core/SectionSettings.h"
#include "economy/LevelManager.h"
#include "platform/automation/StateDump.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "ui/Menu.h"
#include "ui/RatePopup.h"

namespace {
constexpr const char* RatingSection = "rating";
constexpr int RollRange = 100;
}  // namespace

void RateController::Awake() {
  BindInstance(this);
  IRatePromptCheck::SetInstance(this);
  StateDump::Register(RatingSection, [] {
    return nlohmann::json{{"prompt", ShowsPrompt()}, {"storeOpened", UrlOpener::Opened().size()}};
  });
}

void RateController::OnDestroy() {
  // Both registrations are released only while they still point here, so destroying an old
  // controller leaves a newer one, and its dump section, in place.
  if (IRatePromptCheck::Instance() == this) IRatePromptCheck::SetInstance(nullptr);
  if (Instance() != this) return;
  UnbindInstance(this);
  StateDump::Unregister(RatingSection);
}

bool RateController::IsPromptDue(const GameConfig& config, int level, int roll) {
  if (level <= config.levelAllowShowPopupRate) return false;
  // With a percentage of 30 the rolls 0 to 29 pass and 30 to 99 fail; 0 never passes.
  return roll < config.percentShowRatePopup && config.IsRateStep(level);
}

void RateController::CheckAndShowRatePopup() {
  LevelManager* level = LevelManager::Instance();
  if (!level) return;
  const int index = level->CurrentLevel().Index();
  const GameConfig& config = GameConfigManager::Current();
  // Below the first levels no number is drawn, so the game's random sequence is not disturbed.
  if (index <= config.levelAllowShowPopupRate) return;
  const int roll = Random::Range(0, RollRange);
  if (!IsPromptDue(config, index, roll)) return;
  if (Menu* menu = Menu::Instance())
    menu->OpenPopup<RatePopup>(RatePopup::Path, [](RatePopup* popup) {
      if (popup) popup->OnOpen();
    });
}

void RateController::MarkRated() {
  SectionSettings::SetBool(Rate_Show_Key, false);
  // Flushed at once so the choice does not wait for a later save; a failed commit is logged and
  // the flow goes on.
  if (!Preferences::Instance().Flush(Preferences::Durability::Full)) Log::Error("MarkRated: the store did not commit");
}

// A missing key counts as true, so a player who has never rated is still asked.
bool RateController::ShowsPrompt() { return SectionSettings::GetBool(Rate_Show_Key, true); }
