#pragma once
// A popup that offers coins: collected as they are, or tripled by a rewarded video. Either way is
// one-shot: the reward is taken (paid or stored as owed, as the kind of popup decides) the moment
// it is chosen; after a video the amount counts up to the triple; then the coins fly to the coin
// counter while the popup fades out and closes. A kind of popup says only what differs: how a
// reward is taken, how its coins land, the analytics event of a tripling and what the fade starts.
#include <functional>
#include <string>

#include "platform/math/Vec2.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "ui/Popup.h"

class FlyViewManager;
class Label;

class TripledRewardPopup : public Popup {
 public:
  Handle<Label> earningText;
  Handle<GameObject> x3Button;
  float fadeTime = 0.5f;
  float waitTimeBeforeFade = 0;
  float timeTextAnim = 0.05f;

  double _earning = 0;
  bool _received = false;
  // False while a video request is in progress: one request at a time.
  bool _isAllowClickButton = true;
  bool _x3Reward = false;
  // Set by the video's reward callback; the reward is granted in the next frame.
  bool _isVideoCompleted = false;

  Label* EarningText() const;

  // Offers `earning` with both buttons live, and plays the popup cue.
  virtual void OnOpen(double earning);
  // The collect button: takes the reward once and flies it.
  void Collect();
  // The video button: asks for a rewarded video unless the reward is taken or a request runs.
  void OnWatchVideoX3Completed();
  // The tripling cue and the count from the single to the triple amount, then `callback`.
  void ChangedText(std::function<void()> callback);
  // Fades the popup out after waitTimeBeforeFade and closes it.
  void AnimClose();
  void PlaySoundCollectOxy();
  void PlaySoundButtonTap();
  void PlayHidePopup();

  // What the collect and x3 buttons run after their press animation.
  std::function<void()> CollectAction();
  std::function<void()> TripleAction();

  // The layout shared by the popups drawn as a reward card: frame, title ribbon, a line of text, an
  // icon, the amount, and the collect and x3 buttons along the bottom.
  struct Card {
    std::string name;
    float height;
    std::string title;
    std::string lineName;
    std::string line;
    std::string icon;
    float iconSize;
    float amountTop;
  };
  template <class Kind>
  static GameObject* BuildCard(GameObject* parent, const Card& card) {
    GameObject* root = PlaceCard(parent, card);
    FillCard(root, root->AddComponent<Kind>(), card);
    return root;
  }

 protected:
  void Update() override;
  // The amount on offer, shown on the label.
  void ShowEarning(double earning);

  // Takes the reward `times` over (1 collected, 3 tripled) and returns the coins to fly.
  virtual double TakeReward(int times) = 0;
  // Flies the coins to the counter; by default they were paid when taken and the flight only shows.
  virtual void LaunchCoins(FlyViewManager& flyer, double amount, Vec2 from);
  // Lands coins that nothing can fly (no fly manager); by default they were paid when taken.
  virtual void LandWithoutFlight(double amount) { (void)amount; }
  virtual const char* TripledEvent() const = 0;
  // Runs as the fade begins: the popup cue.
  virtual void OnFade() { PlayHidePopup(); }

 private:
  static GameObject* PlaceCard(GameObject* parent, const Card& card);
  static void FillCard(GameObject* root, TripledRewardPopup* popup, const Card& card);
  Routine CountUp(std::function<void()> callback);
  void FlyCoins(double amount);
};
