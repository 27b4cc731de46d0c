/*
 * Samples the running session every frame: play time is added each time, board production about
 * once a second. The same update opens a requested statistics page when the scene is free, and the
 * session's counts are offered to the state dump.
 */
#include "ui/StatisticsTracker.h"

#include "board/BoardItem.h"
#include "board/BoardManager.h"
#include "economy/Tree.h"
#include "platform/automation/StateDump.h"
#include "platform/time/Time.h"
#include "session/GameSession.h"
#include "stats/GameStatistics.h"
#include "ui/BaseScene.h"
#include "ui/Menu.h"
#include "ui/StatisticsPopup.h"

namespace {
constexpr float ProductionPeriod = 1;
}

double StatisticsTracker::BoardProductionPerSecond() {
  GameSession* session = GameSession::Current();
  if (!session || !session->HasBoard()) return 0;
  double total = 0;
  for (const auto& floor : session->Board().BoardItems()) {
    for (auto& slot : floor->Slots()) {
      const auto& planted = slot.GetPlantTree();
      // Empty slots and trees still being planted add nothing to the total.
      if (!planted || !planted->tree || planted->Planting()) continue;
      total += planted->tree->GetCurrentEffectiveDps(planted->tree->CurrentLevel(), planted->seed);
    }
  }
  return total;
}

void StatisticsTracker::Awake() {
  StateDump::Register("statistics", [] {
    GameSession* session = GameSession::Current();
    return session ? session->Statistics().ToJson() : nlohmann::json();
  });
}

void StatisticsTracker::OnDestroy() { StateDump::Unregister("statistics"); }

void StatisticsTracker::OpenPageWhenFree() {
  if (!pageRequested) return;
  BaseScene* scene = BaseScene::Instance();
  if (!Menu::Instance() || !scene || scene->HasPanel()) return;
  // Cleared before opening so that one request opens one page. Until the menu and a panel-free
  // scene exist, the request stays pending.
  pageRequested = false;
  Menu::Instance()->OpenPopup<StatisticsPopup>(StatisticsPopup::Path, [](StatisticsPopup* popup) {
    if (popup) popup->OnOpen();
  });
}

void StatisticsTracker::Update() {
  GameSession* session = GameSession::Current();
  if (!session) return;
  OpenPageWhenFree();
  session->Statistics().AddPlayTime(Time::UnscaledDeltaTime());
  sinceProduction += Time::UnscaledDeltaTime();
  if (sinceProduction < ProductionPeriod) return;
  // Starts again from zero, dropping any overshoot, so samples are at least one period apart. The
  // counter's initial value of 1 makes the first update with a session sample at once.
  sinceProduction = 0;
  session->Statistics().ObserveProduction(BoardProductionPerSecond());
}
