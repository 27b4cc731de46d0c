#pragma once
// A fresh game world for model tests: an in-memory store, a coin balance, recorders for
// analytics events, level-up popup requests and tree upgrades, and no catalogues left over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "economy/PlantTreeData.h"
#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "core/GameController.h"
#include "core/SectionSettings.h"
#include "economy/Formula.h"
#include "economy/IAnalyticsSink.h"
#include "economy/ILevelUpPopupOpener.h"
#include "economy/LevelManager.h"
#include "economy/TreeManager.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

class RecordingAnalytics : public IAnalyticsSink {
 public:
  void SendLogEvent(const std::string& name) override { events.push_back(name); }
  std::vector<std::string> events;
};

class RecordingPopupOpener : public ILevelUpPopupOpener {
 public:
  void OpenLevelUpBonusPopup() override { ++requests; }
  int requests = 0;
};

class EconomyTestWorld : public ::testing::Test {
 protected:
  static constexpr double StartCoins = 1e9;

  void SetUp() override {
    // Views go before the models they point at, as when the game ends.
    Engine::Instance().Reset();
    ReleaseModels();
    auto store = std::make_unique<MemoryPreferences>();
    prefs = store.get();
    Preferences::SetInstance(std::move(store));
    Formula::ResetStatics();
    SectionSettings::ResetBoosterFlags();
    EventDispacher<PlantTreeData>::Clear();
    EventDispacher<int>::Clear();
    IAnalyticsSink::SetInstance(&analytics);
    ILevelUpPopupOpener::SetInstance(&popups);
    GameObject* holder = GameObject::Create("GameController");
    controller = holder->AddComponent<GameController>();
    controller->currentCoin = StartCoins;
  }

  void TearDown() override {
    // Views go before the models they point at, as when the game ends.
    Engine::Instance().Reset();
    ReleaseModels();
    IAnalyticsSink::SetInstance(nullptr);
    ILevelUpPopupOpener::SetInstance(nullptr);
    EventDispacher<PlantTreeData>::Clear();
    EventDispacher<int>::Clear();
    Formula::ResetStatics();
    SectionSettings::ResetBoosterFlags();
  }

  static void ReleaseModels() {
    BoardManager::ReleaseInstance();
    LevelManager::ReleaseInstance();
    TreeManager::ReleaseInstance();
  }

  double Coins() const { return controller->GetCoin(); }

  // Every "On_Upgrade_Tree" payload from now on.
  std::shared_ptr<std::vector<PlantTreeData>> ListenUpgradeTree() {
    auto seen = std::make_shared<std::vector<PlantTreeData>>();
    EventDispacher<PlantTreeData>::AddListener(EventName::On_Upgrade_Tree,
                                               Callback<PlantTreeData>(this, [seen](PlantTreeData d) { seen->push_back(d); }));
    return seen;
  }

  MemoryPreferences* prefs = nullptr;
  GameController* controller = nullptr;
  RecordingAnalytics analytics;
  RecordingPopupOpener popups;
};
