/*
 * Assembles popups from shared parts: a framed root with a title ribbon, and buttons placed from
 * the top of their parent. CaptionButton builds on PressButton, so both kinds hand their action to
 * a BaseButton. The caller owns the layout and passes positions and sizes in canvas units, while
 * the proportions inside a button are worked out here.
 */
#include "ui/PopupBuild.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/BaseButton.h"
#include "ui/UiBuild.h"

namespace {
constexpr float RibbonWidth = 700;
constexpr float RibbonHeight = 170;
constexpr float TitleSize = 80;
constexpr float IconShare = 0.62f;  // of the button's height
constexpr float IconLift = 6;       // the raised button's face sits above its shadow
}  // namespace

GameObject* PopupBuild::Frame(const std::string& name, GameObject* parent, Vec2 size, const std::string& title) {
  GameObject* root = UiBuild::Place(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, size);
  UiBuild::Art(root, "ui/popup_frame");
  // The ribbon is placed by its centre, 20 below the frame's top edge; being 170 high, it rises 65
  // above the frame and covers 105 of it.
  GameObject* header = UiBuild::Place("header", root, {0.5f, 1}, {0.5f, 0.5f}, {0, -20}, {RibbonWidth, RibbonHeight});
  UiBuild::Art(header, "ui/popup_header")->SetRaycastTarget(false);
  UiBuild::Caption(header, title, TitleSize);
  return root;
}

Button* PopupBuild::PressButton(GameObject* object, const std::string& sprite, std::function<void()> action) {
  // No click action is given to the Button itself; the action goes to BaseButton's callback, or it
  // would not wait for the press animation.
  Button* button = UiBuild::MakeButton(object, sprite, nullptr);
  object->AddComponent<BaseButton>()->completedAnimCallback = std::move(action);
  return button;
}

Button* PopupBuild::CaptionButton(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                                  const std::string& sprite, const std::string& caption, float fontSize,
                                  std::function<void()> action, const std::string& icon) {
  GameObject* object = UiBuild::Place(name, parent, {0.5f, 1}, {0.5f, 1}, position, size);
  Button* button = PressButton(object, sprite, std::move(action));
  if (icon.empty()) {
    UiBuild::Caption(object, caption, fontSize);
    return button;
  }
  // The icon on the left; the caption centred in what is left beside it.
  const float iconSize = size.y * IconShare;
  // For a 360 by 170 button the icon is 105.4 wide with a margin of 32.3, so the text starts at
  // 137.7 and is 190 wide.
  const float margin = (size.y - iconSize) / 2;
  GameObject* iconObject =
      UiBuild::Place("icon", object, {0, 0.5f}, {0, 0.5f}, {margin, IconLift}, {iconSize, iconSize});
  // The icon must not be a raycast target, or it could take presses meant for the button under it.
  UiBuild::Art(iconObject, icon, true)->SetRaycastTarget(false);
  const float textLeft = margin + iconSize;
  GameObject* text =
      UiBuild::Place("label", object, {0, 0}, {0, 0}, {textLeft, 0}, {size.x - textLeft - margin, size.y});
  UiBuild::Text(text, caption, fontSize, Color::White());
  return button;
}
