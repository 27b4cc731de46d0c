#pragma once
// A fresh game world for model tests: an in-memory store, one game session with a coin balance,
// recorders for analytics events, level-up popup requests and tree upgrades.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "core/EventName.h"
#include "core/GameController.h"
#include "core/SectionSettings.h"
#include "economy/Formula.h"
#include "economy/IAnalyticsSink.h"
#include "economy/ILevelUpPopupOpener.h"
#include "economy/LevelManager.h"
#include "economy/PlantTreeData.h"
#include "economy/TreeManager.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "session/GameEvents.h"
#include "session/GameSession.h"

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
    Engine::Instance().Reset();
    auto store = std::make_unique<MemoryPreferences>();
    prefs = store.get();
    Preferences::SetInstance(std::move(store));
    StartSession();
    controller->currentCoin = StartCoins;
  }

  void TearDown() override {
    // The scene's objects go first, then the session with the models they point at.
    Engine::Instance().Reset();
    session.reset();
  }

  // A new session on the same store: every model reads its records again when next used. The
  // tree catalogue is made again when the session had one; the coin balance carries over.
  void Restart() {
    const double coins = controller->currentCoin;
    const bool hadCatalogue = session->Trees() != nullptr;
    session.reset();
    StartSession();
    controller->currentCoin = coins;
    if (hadCatalogue) session->CreateTreeCatalogue();
  }

  void StartSession() {
    session = std::make_unique<GameSession>(GameSession::Seams{.analytics = &analytics});
    session->SetLevelUpPopups(&popups);
    controller = &session->Wallet();
  }

  double Coins() const { return controller->GetCoin(); }

  // Every "On_Upgrade_Tree" payload from now on.
  std::shared_ptr<std::vector<PlantTreeData>> ListenUpgradeTree() {
    auto seen = std::make_shared<std::vector<PlantTreeData>>();
    session->Events().AddListener(EventName::On_Upgrade_Tree,
                                  Callback<PlantTreeData>(this, [seen](PlantTreeData d) { seen->push_back(d); }));
    return seen;
  }

  MemoryPreferences* prefs = nullptr;
  std::unique_ptr<GameSession> session;
  GameController* controller = nullptr;
  RecordingAnalytics analytics;
  RecordingPopupOpener popups;
};
