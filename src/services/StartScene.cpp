/*
 * Builds the start scene in a fixed order: the registered start steps, the services, then the
 * loading screen. Each service is created only if none is installed yet, so a step can put its own
 * in place beforehand, and a second build reuses what survived the first. Services made through
 * Persistent outlive scene loads, whereas the loading screen is an ordinary object of this scene.
 */
#include "services/StartScene.h"

#include <vector>

#include "core/GameConfigManager.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/AdsGameManager.h"
#include "services/AnalyticsService.h"
#include "services/ControlLoadingVideo.h"
#include "services/LoadingObject.h"
#include "services/LocalNotificationController.h"
#include "services/RewardedVideoOverlay.h"
#include "services/ServicePalette.h"
#include "services/SoundManager.h"

namespace {
void BuildLoadingScreen() {
  GameObject* root = GameObject::Create("LoadingScreen");
  root->AddComponent<Canvas>();
  GameObject* sky = GameObject::Create("background", root);
  sky->Transform().Stretch();
  auto* skyImage = sky->AddComponent<Image>();
  skyImage->SetSprite("board/sky_day");
  // Nothing here is meant to be pressed, so the images and labels of this screen all opt out of
  // raycasts.
  skyImage->SetRaycastTarget(false);

  GameObject* icon = GameObject::Create("logo", root);
  icon->Transform().Place({0.5f, 0.6f}, {0.5f, 0.5f}, {0, 0}, {460, 460});
  auto* iconImage = icon->AddComponent<Image>();
  iconImage->SetSprite("app/icon");
  iconImage->SetPreserveAspect(true);
  iconImage->SetRaycastTarget(false);

  GameObject* title = GameObject::Create("title", root);
  title->Transform().Place({0.5f, 0.42f}, {0.5f, 0.5f}, {0, 0}, {1000, 180});
  auto* titleLabel = title->AddComponent<Label>();
  titleLabel->SetText("Oxygrove");
  titleLabel->SetFontSize(120);
  titleLabel->SetColor(ServicePalette::StartScreenText);
  titleLabel->SetRaycastTarget(false);

  GameObject* loading = GameObject::Create("loadingText", root);
  loading->Transform().Place({0.5f, 0.12f}, {0.5f, 0.5f}, {0, 0}, {800, 100});
  auto* loadingLabel = loading->AddComponent<Label>();
  loadingLabel->SetText("Loading...");
  loadingLabel->SetFontSize(56);
  loadingLabel->SetColor(ServicePalette::StartScreenText);
  loadingLabel->SetRaycastTarget(false);

  // Added last, when the whole screen under the root is in place.
  root->AddComponent<LoadingObject>();
}

// A root object that lives for the whole run, holding one component.
template <class T>
T* Persistent(const char* name) {
  GameObject* object = GameObject::Create(name);
  object->DontDestroyOnLoad();
  // The component belongs to the new object; callers get a plain pointer and must not delete it.
  return object->AddComponent<T>();
}

void BuildServices() {
  // The configuration comes first: the reminders plan with it as soon as they start.
  if (!GameConfigManager::Instance) Persistent<GameConfigManager>("GameConfigManager");
  if (!SoundManager::instance) Persistent<SoundManager>("SoundManager");
  if (!AnalyticsService::instance) Persistent<AnalyticsService>("AnalyticsService");
  if (!ControlLoadingVideo::Instance) ControlLoadingVideo::Create();
  // Tests for any current player, not for this overlay, so a player installed by a start step is
  // kept.
  if (!VideoPlayer::Current()) RewardedVideoOverlay::Create();
  if (!AdsGameManager::Instance) Persistent<AdsGameManager>("AdsGameManager");
  if (!LocalNotificationController::instance) {
    // The texts are filled in only for a controller created here; one that exists already keeps
    // its own.
    auto* reminders = Persistent<LocalNotificationController>("LocalNotificationController");
    reminders->dailyNotificationDatas = {
        {"Your grove is waiting", "Your trees have been making oxygen. Come and collect it!"},
        {"Time to grow", "New trees are ready to be planted in your grove."},
        {"Fresh air, fresh coins", "Tap your trees and watch the coins roll in."},
    };
    reminders->quitGameNotificationDatas = {
        {"Coins are piling up", "Your trees kept growing while you were away."},
        {"Your trees miss you", "Come back and see how your grove has grown."},
    };
  }
}
}  // namespace

namespace {
// The list is created on first use, so steps can be added even during static initialisation,
// whatever order the program's files are initialised in.
std::vector<std::function<void()>>& StartSteps() {
  static std::vector<std::function<void()>> steps;
  return steps;
}
}  // namespace

// A step stays registered after it has run and runs again on every Build until ClearStartSteps.
void StartScene::AddStartStep(std::function<void()> step) { StartSteps().push_back(std::move(step)); }

void StartScene::ClearStartSteps() { StartSteps().clear(); }

void StartScene::Build() {
  // If step A adds B, this pass runs only A and B waits for the next Build. Walking the list
  // itself would break as soon as push_back moved its storage.
  for (auto steps = StartSteps(); auto& step : steps) step();  // a copy: a step may add another
  BuildServices();
  BuildLoadingScreen();
}

// Only hands over Build under the scene's name; nothing is created until the scene manager calls
// it.
void StartScene::Register() { SceneManager::Register(Name, Build); }
