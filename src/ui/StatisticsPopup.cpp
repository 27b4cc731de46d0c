/*
 * Shows the player's lifetime counts as a popup of nine captioned rows. The builder, registered
 * under Path, lays out the rows with empty values; OnOpen later fills them from the running
 * session through Lines. Rows and lines are matched by index alone, so both lists must keep the
 * same order and length.
 */
#include "ui/StatisticsPopup.h"

#include "core/StringExtension.h"
#include "economy/OfflineReceipt.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/SoundManager.h"
#include "session/GameSession.h"
#include "stats/GameStatistics.h"
#include "ui/PopupBuild.h"
#include "ui/UiBuild.h"

namespace {
constexpr int LineCount = 9;
constexpr float LineTop = -170;
// Rows are 95 high, so a step of 105 leaves a gap of 10. The ninth row starts at -170 - 8 * 105 =
// -1010 and ends at -1105, inside the frame's height of 1200.
constexpr float LineStep = 105;

}  // namespace

std::vector<std::pair<std::string, std::string>> StatisticsPopup::Lines(const GameStatistics& statistics) {
  const GameStatistics::Counts& counts = statistics.Get();
  // Zero ticks means that no planting time is recorded, so a dash is shown instead of an age
  // counted from tick zero. Otherwise the age is the tick difference turned into seconds.
  const std::string oldest = counts.firstPlantedTicks == 0
                                 ? "-"
                                 : OfflineReceipt::ShortDuration((DateTime::UtcNow().ticks - counts.firstPlantedTicks) /
                                                                 double(DateTime::TicksPerSecond));
  return {{"Coins earned", StringExtension::ToCurrency(counts.coinsEarned)},
          {"Taps", StringExtension::ToCurrency(counts.taps)},
          {"Time played", OfflineReceipt::ShortDuration(counts.secondsPlayed)},
          {"Trees planted", StringExtension::ToCurrency(counts.treesPlanted)},
          {"Trees sold", StringExtension::ToCurrency(counts.treesSold)},
          {"Boosters fired", StringExtension::ToCurrency(counts.boostersFired)},
          {"Spins", StringExtension::ToCurrency(counts.spins)},
          {"Best per second", StringExtension::ToCurrency(counts.bestProductionPerSecond)},
          {"Oldest tree", oldest}};
}

// Takes one snapshot: the values don't change while the page stays open. Whoever opens the popup
// has to call this, or the value column stays blank.
void StatisticsPopup::OnOpen() {
  GameSession* session = GameSession::Current();
  if (!session) return;
  const auto lines = Lines(session->Statistics());
  for (size_t index = 0; index < lines.size(); ++index) {
    // The path repeats the names given by the builder, such as "statLine0/value". A row that isn't
    // found is skipped.
    GameObject* value = Owner().Find("statLine" + std::to_string(index) + "/value");
    if (Label* label = value ? value->GetComponent<Label>() : nullptr) label->SetText(lines[index].second);
  }
  if (SoundManager::instance) SoundManager::instance->PlayShowHidePopup();
}

namespace {
GameObject* BuildStatisticsPopup(GameObject* parent) {
  GameObject* root = PopupBuild::Frame("StatisticsPopup", parent, {900, 1200}, "Statistics");
  auto* popup = root->AddComponent<StatisticsPopup>();
  // These are the captions on screen; OnOpen uses only the second half of each pair from Lines. A
  // new count needs an entry here, one in Lines and a larger LineCount.
  const char* captions[LineCount] = {"Coins earned",   "Taps",  "Time played",     "Trees planted", "Trees sold",
                                     "Boosters fired", "Spins", "Best per second", "Oldest tree"};
  for (int index = 0; index < LineCount; ++index) {
    GameObject* line = UiBuild::Place("statLine" + std::to_string(index), root, {0.5f, 1}, {0.5f, 1},
                                      {0, LineTop - LineStep * index}, {760, 95});
    UiBuild::Art(line, "ui/panel_row")->SetRaycastTarget(false);
    GameObject* caption = UiBuild::Place("caption", line, {0, 0.5f}, {0, 0.5f}, {30, 0}, {430, 80});
    UiBuild::Text(caption, captions[index], 44)->SetAlignment(Label::HorizontalAlign::Left);
    GameObject* value = UiBuild::Place("value", line, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {280, 80});
    UiBuild::Text(value, "", 46)->SetAlignment(Label::HorizontalAlign::Right);
  }
  // The click handler holds a handle instead of a raw pointer, so it can tell when the popup no
  // longer exists.
  Handle<StatisticsPopup> self(popup);
  GameObject* close = UiBuild::Place("closeButton", root, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {130, 130});
  PopupBuild::PressButton(close, "icons/close", [self] {
    if (!self) return;
    if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
    self->Close();
  });
  return root;
}
}  // namespace

void StatisticsPopup::RegisterTemplate() { Resources::RegisterTemplate(Path, BuildStatisticsPopup); }
