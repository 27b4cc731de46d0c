/*
 * Builds the tree catalogue from the asset and the saved records, then serves it to the game.
 * TreeResources owns the Tree objects, while the list and the id map hold plain pointers into it.
 * Load connects each tree to the wallet and the event bus before binding its record, and the
 * queries then walk the list in asset order. Save copies each tree's state into the storage before
 * writing the storage out.
 */
#include "economy/TreeManager.h"

#include <charconv>

#include <fmt/format.h>

#include "core/EventBus.h"
#include "core/EventName.h"
#include "economy/PlantTreeData.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"

namespace {

// The whole text must be a number that fits an int: "12" parses, while "", "12x" and an
// overflowing value fail.
bool ParseInt(const std::string& text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// The "index" shown is upgrader.index, whereas "dev tree" takes a position in the list; the two
// agree when the asset numbers its trees from 0 in order.
nlohmann::json TreeSection(const std::vector<Tree*>& trees) {
  nlohmann::json list = nlohmann::json::array();
  for (const Tree* tree : trees) {
    list.push_back({{"id", tree->idString},
                    {"name", tree->name},
                    {"index", tree->upgrader.index},
                    {"level", tree->upgrader.CurrentLevel()},
                    {"seed", tree->upgrader.seed},
                    {"plantting", tree->plantting},
                    {"cost", tree->upgrader.GetCost()},
                    {"unlockCost", tree->UnlockedCost()},
                    {"dps", tree->GetBaseDps()},
                    {"timePlant", tree->TimePlant()}});
  }
  return list;
}

}  // namespace

std::unique_ptr<TreeManager> TreeManager::Create(GameController& wallet, EventBus& events) {
  auto catalogue = std::make_unique<TreeManager>(TreeResources::Load(TreeResources::PATH),
                                                 std::make_unique<TreeStorage>(), wallet, events);
  catalogue->Load();
  catalogue->RegisterAutomation();
  return catalogue;
}

// The wallet and the bus are kept by reference, so both must outlive the catalogue.
TreeManager::TreeManager(std::unique_ptr<TreeResources> resource, std::unique_ptr<TreeStorage> storage,
                         GameController& wallet, EventBus& events)
    : resource(std::move(resource)), storage(std::move(storage)), wallet(wallet), events(events) {}

// The registered callbacks capture this, so they must go before the object does.
TreeManager::~TreeManager() { UnregisterAutomation(); }

void TreeManager::Load() {
  // A repeated call is logged but still goes through: both look-ups are rebuilt from the same
  // trees and the records are bound again.
  if (loaded) Log::Error("TreeManager is + loaded");
  trees.clear();
  treesById.clear();
  for (auto& tree : resource->trees) {
    tree->Connect(&wallet, &events);
    trees.push_back(tree.get());
    // The key is a view into the tree's own idString, so an id must not change while the map is in
    // use. A later tree with a duplicate id stays in the list but cannot be found by id.
    treesById.emplace(tree->idString, tree.get());
  }
  for (Tree* tree : trees) {
    auto record = (*storage)[tree->idString];
    if (!record) continue;
    try {
      tree->BindPersistentData(record);
    } catch (const std::exception& error) {
      // A record of another class is refused; the type keeps its woken-up state.
      Log::Error("Tree record {} refused: {}", tree->idString, error.what());
    }
  }
  loaded = true;
}

Tree* TreeManager::GetTree(const std::string& idString) const {
  if (Tree* tree = FindTree(idString)) return tree;
  Log::Error("Nothing tree ???");
  return nullptr;
}

Tree* TreeManager::FindTree(std::string_view idString) const {
  auto found = treesById.find(idString);
  return found == treesById.end() ? nullptr : found->second;
}

void TreeManager::SetDataDirty(Tree& tree) { storage->Set(tree.idString, tree.GetPersistentData()); }

void TreeManager::Save() {
  for (Tree* tree : trees) SetDataDirty(*tree);
  storage->Save();
}

int TreeManager::TotalLevels() const {
  int total = 0;
  for (const Tree* tree : trees) total += tree->upgrader.CurrentLevel();
  return total;
}

// Counts trees with a seed above zero; it does not ask Activated(), as ActiveTrees does.
int TreeManager::TotalUnlockedTrees() const {
  if (!loaded) Log::Error("TreeManager is not loaded");
  int count = 0;
  for (const Tree* tree : trees)
    if (tree->upgrader.seed > 0) ++count;
  return count;
}

std::vector<Tree*> TreeManager::ActiveTrees() const {
  std::vector<Tree*> active;
  for (Tree* tree : trees)
    if (tree->Activated()) active.push_back(tree);
  return active;
}

Tree* TreeManager::HighestDpsTree() const {
  Tree* best = nullptr;
  // The strict comparison lets the earlier tree win a tie; with no active tree the result is null.
  for (Tree* tree : ActiveTrees())
    if (!best || tree->GetBaseDps() > best->GetBaseDps()) best = tree;
  return best;
}

// Last means last in catalogue order, not the most recent unlock.
Tree* TreeManager::LastUnlockedTree() const {
  auto active = ActiveTrees();
  return active.empty() ? nullptr : active.back();
}

// An unknown key does nothing and is not logged.
void TreeManager::HighLight(const std::string& treeKey) {
  for (Tree* tree : trees) {
    if (tree->idString != treeKey) continue;
    if (highLightHandler) highLightHandler(*tree);
    else Log::Info("Tree shop not connected: highlight {}", tree->name);
    return;
  }
}

void TreeManager::RegisterAutomation() {
  StateDump::Register("trees", [this] { return TreeSection(trees); });
  ScriptCommands::Register("dev tree", [this](const std::vector<std::string>& args) -> std::string {
    int index = 0, level = 0, seed = 0;
    if (args.size() != 3 || !ParseInt(args[0], index) || !ParseInt(args[1], level) || !ParseInt(args[2], seed))
      return "usage: dev tree I LEVEL SEED";
    if (index < 0 || index >= static_cast<int>(trees.size()))
      return fmt::format("no tree type {} (the catalogue has {})", index, trees.size());
    Tree& tree = *trees[index];
    if (level < 0 || level > tree.upgrader.maxLevel)
      return fmt::format("level {} is outside 0..{}", level, tree.upgrader.maxLevel);
    if (seed < 0) return "seed must not be negative";
    tree.upgrader.seed = seed;
    // This setter runs no OnUpgraded handlers, so the base dps is recalculated and the event
    // dispatched explicitly below.
    tree.upgrader.CurrentLevel(level);
    tree.baseDpsValue = tree.CalculateDps(level);
    events.Dispatch(EventName::On_Upgrade_Tree, PlantTreeData(tree.idString, tree.PlantTreeIcon(level), seed, true));
    return "";
  });
}

void TreeManager::UnregisterAutomation() {
  StateDump::Unregister("trees");
  ScriptCommands::Unregister("dev tree");
}
