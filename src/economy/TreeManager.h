#pragma once
// The tree catalogue: owns every tree type for the whole run, binds their saved records, answers
// look-ups by id and writes the records back on every save.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/TreeStorage.h"
#include "economy/TreeResources.h"

class EventBus;
class GameController;

class TreeManager {
 public:
  using HighLightHandler = std::function<void(Tree&)>;

  // The catalogue of the running game session; null before the start-up has made it.
  static TreeManager* Instance();

  // The shipped catalogue with its saved records, paying through `wallet`.
  static std::unique_ptr<TreeManager> Create(GameController& wallet, EventBus& events);
  TreeManager(std::unique_ptr<TreeResources> resource, std::unique_ptr<TreeStorage> storage, GameController& wallet,
              EventBus& events);
  ~TreeManager();

  void Load();
  const std::vector<Tree*>& Trees() const { return trees; }
  // Exact, case-sensitive match; null (and logged) when no type has the id.
  Tree* GetTree(const std::string& idString) const;
  // The same without the log line: null when no type has the id.
  Tree* FindTree(std::string_view idString) const;
  void SetDataDirty(Tree& tree);
  void Save();
  int TotalLevels() const;
  int TotalUnlockedTrees() const;
  std::vector<Tree*> ActiveTrees() const;
  Tree* HighestDpsTree() const;
  Tree* LastUnlockedTree() const;
  // Shows the type in the tree shop; the main menu connects the handler.
  void HighLight(const std::string& treeKey);
  void SetHighLightHandler(HighLightHandler handler) { highLightHandler = std::move(handler); }

  TreeStorage& Storage() { return *storage; }

 private:
  void RegisterAutomation();
  void UnregisterAutomation();

  std::unique_ptr<TreeResources> resource;
  std::unique_ptr<TreeStorage> storage;
  std::vector<Tree*> trees;
  // Each id's first type in the catalogue: a floor's load looks up four trees.
  std::unordered_map<std::string_view, Tree*> treesById;
  bool loaded = false;
  GameController& wallet;
  EventBus& events;
  HighLightHandler highLightHandler;
};
