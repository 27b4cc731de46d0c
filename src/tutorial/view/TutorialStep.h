#pragma once
// The base of the tutorial's step objects: a step dims the screen with its own image, lifts one
// target above the dim layer (a canvas on the "Tutorial" layer, order 1, and a raycaster so that
// only the target takes touches), places its description next to the target and ends when the
// player has acted on it.
#include <functional>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "tutorial/ITutorialStep.h"

class Button;
class GameObject;
class Image;

class TutorialStep : public Component, public ITutorialStep {
 public:
  TutorialType type = TutorialType::None;
  bool activateWhenInit = true;
  // The dim layer; the description box that follows the target, and its title.
  Handle<Image> dimImage;
  Handle<GameObject> descriptionContainer;
  Handle<GameObject> tittle;
  // Holds the pointing hand.
  Handle<GameObject> handHolder;

  TutorialType Type() const override { return type; }
  bool ActivateWhenInit() const override { return activateWhenInit; }
  void SetShown(bool shown) override;
  bool CanShow() override;

  // The dim image from opacity 0 to 200/255 over 0.25 seconds.
  void AnimationShow();

 protected:
  // Lifts `target` above the dim layer; with `takesTouches` it gets a raycaster unless it has one.
  void Lift(GameObject* target, bool takesTouches = true);
  // Removes every lift this step made.
  void UnliftAll();
  // The centre of `target` on screen, whatever its pivot.
  static Vec2 CentreOf(const GameObject& target);
  // Moves the description box to `y` (canvas units), keeping its x unless `x` is given.
  void PlaceDescription(float y);
  void PlaceDescription(float x, float y);
  // Puts the hand's fingertip at `point`, coming from below (pointing up) or from above.
  void PointAt(Vec2 point, bool fromBelow);
  // Keeps the title (with the box that holds it) inside the screen's left and right edges.
  void KeepTitleOnScreen();
  // Attaches `onPressed` to `button` until DetachListener.
  void AttachListener(Button* button, std::function<void()> onPressed);
  void DetachListener();
  void OnDestroy() override;

 private:
  struct LiftMade {
    Handle<Component> canvas;
    Handle<Component> raycaster;
  };
  std::vector<LiftMade> lifts;
  Handle<Button> listenedButton;
  int listenerId = -1;
};
