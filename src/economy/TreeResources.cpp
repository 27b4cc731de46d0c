/*
 * Turns the JSON tree asset into woken-up Tree objects in asset order, and offers designer tools
 * that fill in ids, indices and unlock levels. A bad entry is logged and dropped without losing
 * the others, so a tree's position in the list can be lower than its position in the asset.
 */
#include "economy/TreeResources.h"

#include <fmt/format.h>

#include "core/Guid.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace {

// Missing keys take the defaults given here, but a present value of the wrong type throws, and
// FromJson then drops the whole tree.
std::unique_ptr<Tree> ReadTree(const nlohmann::json& item) {
  auto tree = std::make_unique<Tree>();
  tree->name = item.value("name", std::string());
  tree->idString = item.value("idString", std::string());
  tree->levelUnlocked = item.value("levelUnlocked", 1);
  tree->unlockedFree = item.value("unlockedFree", false);
  for (const auto& skin : item.value("treeAvatars", nlohmann::json::array())) {
    TreeAvatar avatar;
    avatar.icon = skin.value("icon", std::string());
    avatar.plantTreeIcon = skin.value("plantTreeIcon", std::string());
    avatar.spawnOxigenPos = skin.value("spawnOxigenPos", -50.0f);
    tree->treeAvatars.push_back(std::move(avatar));
  }
  const nlohmann::json upgrader = item.value("upgrader", nlohmann::json::object());
  tree->upgrader.id = upgrader.value("id", std::string());
  tree->upgrader.index = upgrader.value("index", 0);
  tree->upgrader.maxLevel = upgrader.value("maxLevel", Upgrader::DefaultMaxLevel);
  return tree;
}

}  // namespace

std::unique_ptr<TreeResources> TreeResources::Load(const std::string& path) {
  auto asset = Resources::LoadJson(path);
  if (!asset) return std::make_unique<TreeResources>();
  return FromJson(*asset);
}

std::unique_ptr<TreeResources> TreeResources::FromJson(const nlohmann::json& asset) {
  auto resources = std::make_unique<TreeResources>();
  // An object without "trees" gives an empty catalogue with no log line; an asset that is not an
  // object becomes null and is reported below.
  const nlohmann::json list = asset.is_object() ? asset.value("trees", nlohmann::json::array()) : nlohmann::json();
  if (!list.is_array()) {
    Log::Error("Tree asset has no list of trees");
    return resources;
  }
  for (const auto& item : list) {
    if (!item.is_object()) {
      Log::Error("Tree asset holds an entry that is not a tree");
      continue;
    }
    std::unique_ptr<Tree> tree;
    try {
      tree = ReadTree(item);
    } catch (const nlohmann::json::exception& error) {
      Log::Error("Tree asset entry unreadable: {}", error.what());
      continue;
    }
    // Waking up spreads the levels over the skins; without one there is nothing to show.
    if (tree->treeAvatars.empty()) {
      Log::Error("Tree {} has no skins and is left out", tree->idString);
      continue;
    }
    tree->Wakeup();
    resources->trees.push_back(std::move(tree));
  }
  return resources;
}

void TreeResources::InstanceID() {
  // Existing ids are kept because saved records are looked up by them.
  for (auto& tree : trees)
    if (tree->idString.empty()) tree->idString = Guid::NewV4();
}

void TreeResources::GenerateTreeIndex() {
  for (size_t i = 0; i < trees.size(); ++i) trees[i]->upgrader.index = static_cast<int>(i);
}

// Needs the indices from GenerateTreeIndex and runs front to back, as each later tree builds on
// the one before: six trees indexed 0 to 5 get 1, 1, 1, 10, 15, 20.
void TreeResources::SortLevelUnlocked() {
  for (size_t i = 0; i < trees.size(); ++i) {
    Tree& tree = *trees[i];
    if (tree.upgrader.index < 3) {
      tree.levelUnlocked = 1;
    } else if (tree.upgrader.index == 3) {
      tree.levelUnlocked = 10;
    } else if (i > 0) {
      tree.levelUnlocked = trees[i - 1]->levelUnlocked + 5;
    }
  }
}
