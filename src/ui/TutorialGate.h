#pragma once
// What the menus ask of the first-run tutorial: whether it is done and which buttons it lets the
// player use. Until the tutorial connects its answers, it counts as done and shows every button.
#include <functional>

class TutorialGate {
 public:
  struct Answers {
    std::function<bool()> tutorialDone;
    std::function<bool()> treeButtonShow;
    std::function<bool()> powerUpButtonShow;
    std::function<bool()> moveButtonShow;
    std::function<bool()> topBannerButtonShow;
  };

  static bool TutorialDone();
  static bool TreeButtonShow();
  static bool PowerUpButtonShow();
  static bool MoveButtonShow();
  static bool TopBannerButtonShow();

  static void Connect(Answers answers);
  static void Disconnect();
};
