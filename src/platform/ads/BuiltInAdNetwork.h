#pragma once
// The game's own ad network: a load completes on a worker thread after a delay, filled at a
// given rate; notifications come back through the main-thread queue. A showing plays through the
// installed VideoPlayer. Test modes (AdsTestMode) override both, for every built-in network.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ads/AdsTestMode.h"
#include "platform/ads/BuiltInAdSettings.h"
#include "platform/ads/RewardedVideoNetwork.h"
#include "platform/threading/WorkerThreads.h"
#include "platform/time/DateTime.h"

class BuiltInAdNetwork : public RewardedVideoNetwork {
 public:
  explicit BuiltInAdNetwork(BuiltInAdSettings settings);
  ~BuiltInAdNetwork() override;

  const std::string& Name() const override { return settings.name; }
  bool IsSupported() const override { return settings.supported; }
  void Load(const std::string& unitId, LoadDone done) override;
  bool IsReady() const override { return loaded; }
  void Show(VideoShowCallbacks callbacks) override;

  BuiltInAdSettings& Settings() { return settings; }
  bool IsShowing() const { return showing; }
  int LoadsInFlight() const { return loadsInFlight; }
  int LoadCount() const { return loadCount; }
  const std::string& LastUnitId() const { return lastUnitId; }
  // Tests: waits for the workers; their completions still need a drain of the queue.
  void WaitForLoads();

  static AdsTestMode Mode();
  // Applies at once to every built-in network: a filling mode loads them, None empties them.
  static void SetMode(AdsTestMode mode);
  // Registers the script command "dev ads MODE".
  static void RegisterScriptCommand();

 private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable wake;
    bool alive = true;
  };

  void StartLoad(double delaySeconds, LoadDone done);
  void CompleteLoad(bool filled, const LoadDone& done);
  // On simulated time: completes the load in the first frame at or after `due` on the clock.
  void LandWhenDue(DateTime due, bool filled, LoadDone done);
  void Finish(bool watchedToEnd, const VideoShowCallbacks& callbacks);
  void AfterShowing();
  static std::vector<BuiltInAdNetwork*>& Networks();

  BuiltInAdSettings settings;
  bool loaded = false;
  bool showing = false;
  int loadsInFlight = 0;
  int loadCount = 0;
  std::string lastUnitId;
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
  WorkerThreads workers;
};
