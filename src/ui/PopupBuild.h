#pragma once
// The common pieces of the small popups made in code (settings, rating, quit): the wooden frame
// with its title ribbon, and buttons that act after their press animation.
#include <functional>
#include <string>

#include "platform/math/Vec2.h"

class Button;
class GameObject;

class PopupBuild {
 public:
  // The popup's root: a frame of `size` centred on the canvas, its title on a ribbon at the top.
  static GameObject* Frame(const std::string& name, GameObject* parent, Vec2 size, const std::string& title);
  // A button with art `sprite` that runs `action` after the press animation.
  static Button* PressButton(GameObject* object, const std::string& sprite, std::function<void()> action);
  // A press button with a caption (after an icon when one is named), placed with its top centre
  // at `position` from the parent's top.
  static Button* CaptionButton(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                               const std::string& sprite, const std::string& caption, float fontSize,
                               std::function<void()> action, const std::string& icon = "");
};
