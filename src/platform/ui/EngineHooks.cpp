#include "platform/ui/EngineHooks.h"

#include <memory>

#include "platform/app/PlatformEvents.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PointerScriptCommands.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiRenderer.h"

namespace {

// A hook owns a token; when its owner (engine, event hub, registry) drops the hook, the token
// dies with it and the weak reference kept here expires.
struct Token {};
std::weak_ptr<Token> inputHook, tweenHook, drawHook, eventHandler;

template <class Install>
void EnsureOne(std::weak_ptr<Token>& kept, Install install) {
  if (!kept.expired()) return;
  auto token = std::make_shared<Token>();
  kept = token;
  install(std::move(token));
}

bool hookedBefore = false;

}  // namespace

void EngineHooks::Ensure() {
  if (hookedBefore && tweenHook.expired()) {
    // The engine was reset: what ran in the old world (tweens, presses) must not reach the new one.
    TweenManager::Clear();
    EventSystem::Reset();
  }
  hookedBefore = true;
  EnsureOne(inputHook, [](std::shared_ptr<Token> token) {
    Engine::Instance().AddHook(FramePhase::Input, [token] { EventSystem::Process(); });
  });
  EnsureOne(tweenHook, [](std::shared_ptr<Token> token) {
    Engine::Instance().AddHook(FramePhase::Tweens,
                               [token] { TweenManager::Advance(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
  });
  EnsureOne(drawHook, [](std::shared_ptr<Token> token) {
    Engine::Instance().AddHook(FramePhase::Draw, [token] { UiRenderer::DrawAll(); });
  });
  EnsureOne(eventHandler, [](std::shared_ptr<Token> token) {
    PlatformEvents::AddHandler([token](const SDL_Event& event) { EventSystem::HandleEvent(event); });
  });
  PointerScriptCommands::Ensure();
}
