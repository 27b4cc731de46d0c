#pragma once
// What the menus ask of the first-run tutorial: whether it is done, which buttons it lets the
// player use, and the steps the tab bar and the shop start or hide ("TapHereToPlant",
// "TapToSelectSlotToPlant", "TapToActiveBooster"). Until the tutorial connects its answers, it
// counts as done, shows every button and has no steps.
#include <functional>
#include <string>

class TutorialGate {
 public:
  struct Answers {
    std::function<bool()> tutorialDone;
    std::function<bool()> treeButtonShow;
    std::function<bool()> powerUpButtonShow;
    std::function<bool()> moveButtonShow;
    std::function<bool()> topBannerButtonShow;
    std::function<bool(const std::string& step, bool ignoreCurrentTutorial, bool ignoreTutorialDone)> canActivate;
    std::function<bool(const std::string& step)> isShowing;
    std::function<void(const std::string& step, float delay)> activate;
    std::function<void(const std::string& step)> deactivate;
    std::function<void()> hideCurrent;
  };

  static bool TutorialDone();
  static bool TreeButtonShow();
  static bool PowerUpButtonShow();
  static bool MoveButtonShow();
  static bool TopBannerButtonShow();
  static bool CanActivate(const std::string& step, bool ignoreCurrentTutorial, bool ignoreTutorialDone);
  static bool IsShowing(const std::string& step);
  // Starts the step after `delay` seconds (0: at once).
  static void Activate(const std::string& step, float delay = 0);
  static void Deactivate(const std::string& step);
  // Hides the step on screen, if any.
  static void HideCurrent();

  static void Connect(Answers answers);
  static void Disconnect();
};
