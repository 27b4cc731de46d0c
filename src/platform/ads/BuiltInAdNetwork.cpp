#include "platform/ads/BuiltInAdNetwork.h"

#include <algorithm>
#include <chrono>

#include "platform/ads/VideoPlayer.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/device/NetworkReachability.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/MainThreadQueue.h"
#include "platform/time/Clock.h"

namespace {
AdsTestMode& ModeSlot() {
  static AdsTestMode mode = AdsTestMode::Normal;
  return mode;
}

bool Fills(AdsTestMode mode) { return mode != AdsTestMode::Normal && mode != AdsTestMode::None; }
}  // namespace

std::vector<BuiltInAdNetwork*>& BuiltInAdNetwork::Networks() {
  // Never destroyed: networks held in other statics still leave it when the process ends.
  static auto* networks = new std::vector<BuiltInAdNetwork*>;
  return *networks;
}

BuiltInAdNetwork::BuiltInAdNetwork(BuiltInAdSettings settings) : settings(std::move(settings)) {
  Networks().push_back(this);
}

BuiltInAdNetwork::~BuiltInAdNetwork() {
  std::erase(Networks(), this);
  {
    std::lock_guard lock(shared->mutex);
    shared->alive = false;
  }
  shared->wake.notify_all();
  WaitForLoads();
}

void BuiltInAdNetwork::Load(const std::string& unitId, LoadDone done) {
  loadCount++;
  lastUnitId = unitId;
  AdsTestMode mode = Mode();
  if (!settings.supported || mode == AdsTestMode::None || Fills(mode)) {
    bool filled = settings.supported && Fills(mode);
    loadsInFlight++;
    MainThreadQueue::Post([this, state = shared, filled, done] {
      if (!state->alive) return;
      CompleteLoad(filled, done);
    });
    return;
  }
  StartLoad(settings.loadDelaySeconds, std::move(done));
}

void BuiltInAdNetwork::StartLoad(double delaySeconds, LoadDone done) {
  // Drawn here, on the main thread: the game's random source is not shared with workers.
  bool filled = Random::Value() < settings.fillRate || settings.fillRate >= 1.0;
  auto delay = std::chrono::duration<double>(std::max(0.0, delaySeconds));
  loadsInFlight++;
  if (Clock::Instance().Simulated()) {
    // On simulated time the load takes its delay on the game's clock, so every run of the same
    // frames (a replay too) sees the video arrive in the same frame.
    LandWhenDue(Clock::Instance().UtcNow().AddSeconds(delay.count()), filled, std::move(done));
    return;
  }
  workers.Start([this, state = shared, filled, delay, done] {
    bool stopped;
    {
      std::unique_lock wait(state->mutex);
      stopped = state->wake.wait_for(wait, delay, [&] { return !state->alive; });
    }
    if (!stopped)
      MainThreadQueue::Post([this, state, filled, done] {
        if (!state->alive) return;
        CompleteLoad(filled, done);
      });
  });
}

void BuiltInAdNetwork::LandWhenDue(DateTime due, bool filled, LoadDone done) {
  MainThreadQueue::Post([this, state = shared, due, filled, done] {
    if (!state->alive) return;
    if (Clock::Instance().UtcNow() < due) LandWhenDue(due, filled, done);
    else CompleteLoad(filled, done);
  });
}

void BuiltInAdNetwork::CompleteLoad(bool filled, const LoadDone& done) {
  loadsInFlight--;
  // A mode set while the load was on its way wins over what the load drew.
  AdsTestMode mode = Mode();
  if (mode == AdsTestMode::None) filled = false;
  // Without a network no video arrives; the test modes that fill stand for a network that answers.
  if (mode == AdsTestMode::Normal && filled && !NetworkReachability::IsReachable()) filled = false;
  if (Fills(mode)) filled = settings.supported;
  if (filled) loaded = true;
  if (done) done(loaded, loaded ? "" : NetworkReachability::IsReachable() ? "no fill" : "no network");
  // A network that manages its placement keeps trying, as long as the test mode lets it.
  if (!loaded && settings.autoLoad && settings.supported && mode == AdsTestMode::Normal)
    StartLoad(settings.retrySeconds, nullptr);
}

void BuiltInAdNetwork::Show(VideoShowCallbacks callbacks) {
  if (!loaded || showing) {
    MainThreadQueue::Post([state = shared, callbacks] {
      if (state->alive && callbacks.failed) callbacks.failed();
    });
    return;
  }
  loaded = false;
  showing = true;
  AdsTestMode mode = Mode();
  if (mode == AdsTestMode::Fail) {
    MainThreadQueue::Post([this, state = shared, callbacks] {
      if (!state->alive) return;
      showing = false;
      if (callbacks.failed) callbacks.failed();
      AfterShowing();
    });
    return;
  }
  VideoPlayer* player = VideoPlayer::Current();
  if (mode == AdsTestMode::Reward || mode == AdsTestMode::Skip || !player) {
    bool watched = mode != AdsTestMode::Skip;
    MainThreadQueue::Post([this, state = shared, callbacks, watched] {
      if (state->alive) Finish(watched, callbacks);
    });
    return;
  }
  player->Play(settings.name, settings.videoSeconds, [this, state = shared, callbacks](bool watchedToEnd) {
    // Handed back through the queue, as a network's own thread would.
    MainThreadQueue::Post([this, state, callbacks, watchedToEnd] {
      if (state->alive) Finish(watchedToEnd, callbacks);
    });
  });
}

void BuiltInAdNetwork::Finish(bool watchedToEnd, const VideoShowCallbacks& callbacks) {
  showing = false;
  if (watchedToEnd) {
    if (callbacks.rewarded) callbacks.rewarded();
  } else if (callbacks.skipped) {
    callbacks.skipped();
  }
  if (callbacks.closed) callbacks.closed();
  AfterShowing();
}

void BuiltInAdNetwork::AfterShowing() {
  if (settings.autoLoad) Load(lastUnitId, nullptr);
}

void BuiltInAdNetwork::WaitForLoads() { workers.JoinAll(); }

AdsTestMode BuiltInAdNetwork::Mode() { return ModeSlot(); }

void BuiltInAdNetwork::SetMode(AdsTestMode mode) {
  ModeSlot() = mode;
  for (BuiltInAdNetwork* network : Networks()) {
    if (mode == AdsTestMode::None) network->loaded = false;
    if (Fills(mode) && network->settings.supported) network->loaded = true;
  }
  Log::Info("Ads test mode: {}", ToString(mode));
}

void BuiltInAdNetwork::RegisterScriptCommand() {
  ScriptCommands::Register("dev ads", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1) return "dev ads needs one of: ready, reward, skip, fail, none, normal";
    auto mode = ParseAdsTestMode(args[0]);
    if (!mode) return "dev ads: unknown mode '" + args[0] + "' (ready, reward, skip, fail, none, normal)";
    SetMode(*mode);
    return "";
  });
}
