#include "ui/UiBuild.h"

#include <map>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {
struct Slice {
  Vec2 size;
  float left, top, right, bottom;
};

// The interface pieces' design sizes and insets (left, top, right, bottom), as in the art guide.
const std::map<std::string, Slice>& Slices() {
  static const std::map<std::string, Slice> slices = [] {
    std::map<std::string, Slice> s;
    for (const char* colour : {"green", "blue", "orange", "red", "purple"}) {
      s[std::string("ui/button_") + colour] = {{192, 96}, 36, 30, 36, 42};
      s[std::string("ui/button_") + colour + "_pressed"] = {{192, 96}, 36, 36, 36, 36};
    }
    s["ui/button_disabled"] = {{192, 96}, 36, 30, 36, 42};
    s["ui/panel"] = {{128, 128}, 40, 40, 40, 44};
    s["ui/panel_row"] = {{256, 96}, 32, 32, 32, 36};
    s["ui/popup_frame"] = {{256, 256}, 64, 64, 64, 72};
    s["ui/popup_header"] = {{320, 96}, 64, 30, 64, 40};
    s["ui/oxygen_bar_back"] = {{256, 40}, 24, 20, 24, 20};
    s["ui/oxygen_bar_fill"] = {{256, 32}, 20, 16, 20, 16};
    s["ui/hud_pill"] = {{256, 72}, 40, 34, 40, 34};
    s["ui/tab_bar"] = {{256, 180}, 48, 52, 48, 16};
    s["ui/tab_button"] = {{200, 170}, 44, 44, 44, 52};
    s["ui/tab_button_selected"] = {{200, 170}, 44, 44, 44, 52};
    return s;
  }();
  return slices;
}
}  // namespace

GameObject* UiBuild::Place(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  GameObject* object = GameObject::Create(name, parent);
  object->Transform().Place(anchor, pivot, position, size);
  return object;
}

GameObject* UiBuild::Fill(const std::string& name, GameObject* parent) {
  GameObject* object = GameObject::Create(name, parent);
  object->Transform().Stretch();
  return object;
}

Image* UiBuild::Art(GameObject* object, const std::string& sprite, bool preserveAspect) {
  auto* image = object->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetPreserveAspect(preserveAspect);
  if (auto found = Slices().find(sprite); found != Slices().end()) {
    const Slice& s = found->second;
    image->SetSliced(s.size, s.left, s.bottom, s.right, s.top);
  }
  return image;
}

Image* UiBuild::Solid(GameObject* object, Color color) {
  auto* image = object->AddComponent<Image>();
  image->SetColor(color);
  return image;
}

Label* UiBuild::Text(GameObject* object, const std::string& text, float size, Color color) {
  auto* label = object->AddComponent<Label>();
  label->SetFont(Font);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetText(text);
  label->SetRaycastTarget(false);
  return label;
}

Button* UiBuild::MakeButton(GameObject* object, const std::string& sprite, std::function<void()> onClick) {
  Art(object, sprite, Slices().count(sprite) == 0);
  auto* button = object->AddComponent<Button>();
  if (onClick) button->AddListener(std::move(onClick));
  return button;
}

Label* UiBuild::Caption(GameObject* object, const std::string& text, float size, Color color) {
  GameObject* caption = Fill("label", object);
  return Text(caption, text, size, color);
}
