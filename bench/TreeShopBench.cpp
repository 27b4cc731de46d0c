// A coin change while the tree shop is open, on the real game screen: the shop refreshes only the
// rows in its visible band (Arg 0) against every row of the catalogue switched on (Arg 1). Coin
// changes arrive several times a second from every producing tree, so this is the shop's share
// of a busy frame; the ratio of the two figures is what the culling saves.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameScreen.h"
#include "board/BoardManager.h"
#include "core/GameController.h"
#include "economy/LevelManager.h"
#include "economy/TreeManager.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "session/GameScene.h"
#include "tutorial/TutorialManager.h"
#include "ui/Tab.h"
#include "ui/TreeViewItem.h"
#include "ui/TreeViewManager.h"

namespace {
void BM_CoinChangeWithTreeShopOpen(benchmark::State& state) {
  Engine::Instance().Reset();
  TweenManager::Clear();
  Preferences::SetInstance(std::make_unique<MemoryPreferences>());
  // A game past its first-run tutorial: the shop as a player uses it every day.
  TutorialManager::MarkFinishedInStore();
  Clock::SetInstance(std::make_unique<ManualClock>(DateTime::FromCivil(2026, 6, 1, 12, 0, 0)));
  GameScene::Build();
  GameScreen::Build();
  for (int i = 0; i < 2; ++i) Engine::Instance().Step(1.0f / 60);
  Tab::Instance()->OnClick(TabState::Tree);
  for (int i = 0; i < 40; ++i) Engine::Instance().Step(1.0f / 60);

  const bool everyRow = state.range(0) == 1;
  int shown = 0;
  for (auto& handle : TreeViewManager::Instance()->listTreeViews) {
    TreeViewItem* row = handle.Get();
    if (everyRow) {
      row->showInUI = true;
      row->Owner().SetActive(true);
    }
    shown += row->showInUI ? 1 : 0;
  }
  // Owned trees show the upgrade case, the one with the most text to work out.
  for (Tree* tree : TreeManager::Instance()->Trees()) {
    tree->upgrader.seed = 1;
    tree->upgrader.CurrentLevel(100);
  }
  GameController* coins = GameController::Instance();
  for (auto _ : state) coins->AddCoin(1);
  state.counters["rows_refreshed"] = shown;

  Engine::Instance().Reset();
  TweenManager::Clear();
  Clock::SetInstance(nullptr);
}
BENCHMARK(BM_CoinChangeWithTreeShopOpen)->Arg(0)->Arg(1);
}  // namespace
