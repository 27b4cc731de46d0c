#pragma once
// The growth countdown of a slot: remaining time, elapsed fill and the video button that ends
// the growth at once. The countdown is a persistent timer keyed by the tree type.
#include <memory>
#include <string>
#include "platform/scene/Component.h"

class Button;
class GameObject;
class Image;
class Label;
class PlantTreeView;
class Timer;

class PlantWaitting : public Component {
 public:
  static constexpr const char* KeyPrefix = "PlantWaitting";
  PlantWaitting();
  ~PlantWaitting() override;

  void StartWaitting(std::string plantTreeKey, int timePlant);
  // Hides the countdown and lets go of its timer; the stored end stays for the next view.
  void Stop();
  void OnUpdate();
  void OnCompleted();
  void OnWatchVideoClick();
  void OnWatchVideoCompleted();
  // "hh:mm:ss" of a remaining time in seconds, days left out.
  static std::string FormatRemaining(long long seconds);

  Timer* GetTimer() const { return timer.get(); }

  Label* progressText = nullptr;
  Image* progressImage = nullptr;
  Button* videoButton = nullptr;
  PlantTreeView* plantTreeView = nullptr;
  bool isVideoCompleted = false;

 protected:
  void Update() override;

 private:
  void StopTimer();
  std::unique_ptr<Timer> timer;
  // A growth of no length ends in the next frame instead of never.
  bool endsAtOnce = false;
};
