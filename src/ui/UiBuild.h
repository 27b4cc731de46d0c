#pragma once
// Small builders for the screens made in code: placed objects, art, nine-sliced pieces, labels
// and buttons with the game's look. Every call returns the new object or component.
#include <functional>
#include <string>

#include "platform/math/Vec2.h"
#include "platform/render/Color.h"
#include "ui/Palette.h"

class Button;
class GameObject;
class Image;
class Label;
class ScrollRect;

class UiBuild {
 public:
  static constexpr const char* Font = "Quicksand-Bold";

  // A fixed-size object at `anchor` of the parent, its `pivot` at `position` from there.
  static GameObject* Place(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 position,
                           Vec2 size);
  // An object that fills its parent.
  static GameObject* Fill(const std::string& name, GameObject* parent);
  // Art on an object; nine-sliced when the art is one of the interface pieces.
  static Image* Art(GameObject* object, const std::string& sprite, bool preserveAspect = false);
  static Image* Solid(GameObject* object, Color color);
  // A label in the game's font that shrinks a text too long for its place to fit.
  static Label* Text(GameObject* object, const std::string& text, float size, Color color = Palette::BodyText);
  // A labelled (or iconed) button; the action runs on a click.
  static Button* MakeButton(GameObject* object, const std::string& sprite, std::function<void()> onClick);
  // A label child filling the object.
  static Label* Caption(GameObject* object, const std::string& text, float size, Color color = Color::White());
  // A masked viewport stretched over the parent less `sizeDelta`, moved by `position`, that scrolls
  // its content column (`contentWidth` wide, hung from its top, named "content") up and down with
  // elastic edges. The viewport is the scroll view's object.
  static ScrollRect* ScrollColumn(const std::string& name, GameObject* parent, Vec2 sizeDelta, Vec2 position,
                                  float contentWidth);
};
