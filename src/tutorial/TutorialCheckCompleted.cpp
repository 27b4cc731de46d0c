/*
 * Decides at start-up whether the store is left alone, marked as finished or cleared. Run tests
 * the done flag first, then looks for a save with progress but no tutorial key, and clears in the
 * remaining cases, a new game included. Progress is judged from the stored level, trees and
 * floors, and a missing or unreadable document counts as no progress.
 */
#include "tutorial/TutorialCheckCompleted.h"

#include <string>

#include <nlohmann/json.hpp>

#include "board/BoardData.h"
#include "core/SectionSettings.h"
#include "economy/LevelData.h"
#include "economy/TreeResources.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/resources/Resources.h"
#include "tutorial/TutorialManager.h"

namespace {
// Floors 0 and 1 are open from the start.
constexpr int FirstFloorBought = 2;

// Presence is what counts, not the value: a key stored as false still shows that the tutorial has
// touched this store. A new tutorial key belongs in this list too.
bool HasAnyTutorialKey() {
  const Preferences& store = Preferences::Instance();
  for (const char* key :
       {TutorialManager::Tutorial_Done_Key, TutorialManager::Current_Tutorial_Key, TutorialManager::Tutorial_Show_Key,
        TutorialManager::Watting_To_Show_Tap_To_Get_More_Token_Key, TutorialManager::Tree_Button_Show_Key,
        TutorialManager::PowerUp_Button_Show_Key, TutorialManager::Move_Button_Show_Key,
        TutorialManager::Top_Banner_Button_Show_Key, TutorialManager::Tap_To_Active_Booster_Show_Key,
        TutorialManager::Upgrade_Booster_Tutorial_Show_Key})
    if (store.HasKey(key)) return true;
  return false;
}

// A stored record document, or null when missing or unreadable.
nlohmann::json StoredDocument(const char* key) {
  const std::string text = Preferences::Instance().GetString(key, "");
  // Absence is normal in a new game and is not logged; only damaged text is.
  if (text.empty()) return nullptr;
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    Log::Warning("Tutorial check: the document under {} is unreadable", key);
    return nullptr;
  }
  return document;
}

// The order in the asset decides: the idString of entry 0 names the tree that does not count as
// progress.
std::string FirstTreeId() {
  auto asset = Resources::LoadJson(TreeResources::PATH);
  if (!asset || !asset->is_object()) return "";
  const auto& trees = asset->value("trees", nlohmann::json::array());
  if (!trees.is_array() || trees.empty() || !trees[0].is_object()) return "";
  return trees[0].value("idString", std::string());
}

bool OwnsATreeBeyondTheFirst() {
  const nlohmann::json trees = StoredDocument(SectionSettings::KEY_TreeData);
  if (!trees.is_object()) return false;
  const std::string first = FirstTreeId();
  // A stored record alone is not ownership; its seed has to be above zero.
  for (const auto& [id, record] : trees.items())
    if (id != first && record.is_object() && record.value("seed", 0) > 0) return true;
  return false;
}

bool OpenedAFloor() {
  const nlohmann::json floors = StoredDocument(SectionSettings::KEY_BoardData);
  if (!floors.is_object()) return false;
  for (const auto& [key, record] : floors.items()) {
    if (!record.is_object() || !record.value("unlocked", false)) continue;
    try {
      // Floors are keyed by number as text: "1" does not count, "2" does. std::stoi throws on a
      // key that is no number or is too large, and the scan then goes on with the next floor.
      if (std::stoi(key) >= FirstFloorBought) return true;
    } catch (const std::exception&) {
    }
  }
  return false;
}

bool HoldsProgress() {
  // The level is the cheapest test and comes first, so the documents are parsed only while it is
  // still 1 or lower.
  return Preferences::Instance().GetInt(LevelData::CurrentLevelIndexKey, 1) > 1 || OwnsATreeBeyondTheFirst() ||
         OpenedAFloor();
}
}  // namespace

bool TutorialCheckCompleted::IsSaveFromBeforeTheTutorial() { return !HasAnyTutorialKey() && HoldsProgress(); }

void TutorialCheckCompleted::Run() {
  Preferences& store = Preferences::Instance();
  if (SectionSettings::GetBool(SectionSettings::Tutorial_Done_Key, false)) return;
  if (IsSaveFromBeforeTheTutorial()) {
    Log::Info("Tutorial check: a save from before the tutorial; it counts as finished");
    TutorialManager::MarkFinishedInStore();
    return;
  }
  // Read before DeleteAll, which erases this flag too. A false is written back afterwards, so
  // terms already dealt with are not shown again.
  const bool termsToShow = SectionSettings::TermOfServiceShow();
  store.DeleteAll();
  if (!termsToShow) SectionSettings::TermOfServiceShow(false);
  // Flushed last, so that the cleared store is committed with the restored flag in it.
  if (!store.Flush(Preferences::Durability::Full)) Log::Error("Tutorial check: the store did not commit");
}
