/*
 * Assembles the wheel section and wires it to a SpinPanel. BuildSection adds the panel, then
 * BuildWheel and BuildButtons create the objects whose handles the panel works through. Slots and
 * face art come from the manager's data, or from SpinData::Load when there is no manager. The four
 * state buttons lie on the same spot, so the panel has to show one at a time.
 */
#include "spin/view/SpinScreen.h"

#include <cmath>
#include <functional>
#include <string>

#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "spin/SpinManager.h"
#include "spin/view/SpinPanel.h"
#include "spin/view/SpinRewardPopup.h"
#include "ui/BaseButton.h"
#include "ui/Palette.h"
#include "ui/UiBuild.h"

namespace {
constexpr float WheelSize = 560;
constexpr float SlotRadius = 175;  // from the wheel's centre to a slot icon's centre
// An icon reaches 175 + 60 = 235 from the centre, inside the wheel's half size of 280; changing
// one of these three sizes has to keep that room.
constexpr float SlotIconSize = 120;
constexpr float ButtonWidth = 420;
constexpr float ButtonHeight = 180;

// The action goes to BaseButton's completedAnimCallback while MakeButton gets none, so a press has
// a single route to it and cannot run it twice.
Button* PressButton(GameObject* object, const std::string& sprite, std::function<void()> action) {
  Button* button = UiBuild::MakeButton(object, sprite, nullptr);
  object->AddComponent<BaseButton>()->completedAnimCallback = std::move(action);
  return button;
}

// Each state button gets the same centre and size, so they cover one another and their order in
// the column does not matter while one is active.
GameObject* StateButton(GameObject* column, const std::string& name) {
  return UiBuild::Place(name, column, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {ButtonWidth, ButtonHeight});
}

// The icon ends at 28 + 100 = 128, the label starts at 130 and is 270 wide, which leaves 20 free
// at the button's right edge. The label is returned so the caller can move it or keep it for later
// text.
Label* IconAndText(GameObject* button, const std::string& icon, const std::string& text, float size) {
  GameObject* picture = UiBuild::Place("icon", button, {0, 0.5f}, {0, 0.5f}, {28, 6}, {100, 100});
  // The picture lies over the button and must not catch the press meant for it.
  UiBuild::Art(picture, icon, true)->SetRaycastTarget(false);
  GameObject* label = UiBuild::Place("label", button, {0, 0}, {0, 0}, {130, 0}, {ButtonWidth - 150, ButtonHeight});
  return UiBuild::Text(label, text, size, Color::White());
}

// The wheel's face and one icon per slot, each in the middle of its slice: slot i sits i slices
// clockwise from the top, its icon upright when the slot is under the pointer.
GameObject* BuildWheel(GameObject* section, const SpinData& data) {
  GameObject* area = UiBuild::Place("wheel", section, {0, 0}, {0.5f, 0.5f}, {320, 300}, {WheelSize, WheelSize});
  // Face and slots are children of this container, which is handed to the panel; the pointer goes
  // on the surrounding area, so it stays still when the container turns.
  GameObject* container = UiBuild::Fill("spinItemContainer", area);
  UiBuild::Art(container, data.wheelFace, true)->SetRaycastTarget(false);
  const int count = static_cast<int>(data.spinItem.size());
  for (int i = 0; i < count; ++i) {
    // The angle comes from the manager's own slot arithmetic, so icons and stops agree. With no
    // slots the loop does not run and no angle is asked for a count of zero.
    const float degrees = static_cast<float>(SpinManager::TargetAngle(i, count, 0));
    const float radians = degrees * 3.14159265f / 180.0f;
    // Sine gives x and cosine y because the angle runs clockwise from the top: 90 degrees gives
    // {175, 0}, the right-hand side.
    const Vec2 at{SlotRadius * std::sin(radians), SlotRadius * std::cos(radians)};
    GameObject* slot = UiBuild::Place("spinSlot" + std::to_string(i), container, {0.5f, 0.5f}, {0.5f, 0.5f}, at,
                                      {SlotIconSize, SlotIconSize});
    UiBuild::Art(slot, data.spinItem[i].icon, true)->SetRaycastTarget(false);
    // Positive rotation is counter-clockwise, hence the minus: a slot at 90 degrees is turned by
    // -90, and the wheel's turn of +90 that brings it to the top sets it upright.
    slot->Transform().SetLocalRotation(-degrees);
  }
  // The pointer stands over the top of the wheel, its tip on the rim.
  GameObject* pointer = UiBuild::Place("pointer", area, {0.5f, 1}, {0.5f, 0}, {0, -40}, {72, 96});
  UiBuild::Art(pointer, "ui/wheel_pointer", true)->SetRaycastTarget(false);
  return container;
}

void BuildButtons(GameObject* section, SpinPanel* panel) {
  GameObject* column = UiBuild::Place("spinButtons", section, {1, 0}, {0.5f, 0.5f}, {-250, 250}, {ButtonWidth, 260});
  // Both handlers hold this handle and test it, so a late press after the section is destroyed is
  // dropped.
  Handle<SpinPanel> self(panel);

  GameObject* spin = StateButton(column, "spinButton");
  panel->spinButton = PressButton(spin, "ui/button_green", [self] {
    if (self) self->Spin();
  });
  UiBuild::Caption(spin, "Spin!", 72);

  GameObject* video = StateButton(column, "watchVideoButton");
  panel->watchVideoButton = PressButton(video, "ui/button_purple", [self] {
    if (self) self->SpinFromVideo();
  });
  // Raised by 40 to leave the lower strip to the countdown, whose box runs from 18 to 88.
  IconAndText(video, "icons/video", "Spin again", 46)->Owner().Transform().SetAnchoredPosition({130, 40});
  GameObject* videoCountdown =
      UiBuild::Place("spinRemainingVideoText", video, {0, 0}, {0, 0}, {130, 18}, {ButtonWidth - 150, 70});
  panel->spinRemainingVideoText = UiBuild::Text(videoCountdown, "", 42, Color::White());

  GameObject* remaining = StateButton(column, "remainingButton");
  // This button and the spinning one only display a state, so their action is empty.
  panel->remainingButton = PressButton(remaining, "ui/button_disabled", [] {});
  panel->spinRemainingText = IconAndText(remaining, "icons/clock", "", 56);

  GameObject* spinning = StateButton(column, "spinningButton");
  panel->spinningButton = PressButton(spinning, "ui/button_disabled", [] {});
  UiBuild::Caption(spinning, "Spinning...", 60);

  GameObject* hint = UiBuild::Place("hintText", column, {0.5f, 1}, {0.5f, 0}, {0, 20}, {ButtonWidth + 60, 150});
  UiBuild::Text(hint, "A free spin every few hours, one more for a video", 40, Palette::PanelPlaceholderText);
}
}  // namespace

GameObject* SpinScreen::BuildSection(GameObject* parent) {
  RegisterTemplates();
  GameObject* section =
      UiBuild::Place("spinSection", parent, {0.5f, 1}, {0.5f, 1}, {0, -150}, {SectionWidth, SectionHeight});
  // The panel exists before its children: its handles stay empty until the two builders below have
  // run.
  auto* panel = section->AddComponent<SpinPanel>();
  GameObject* title = UiBuild::Place("title", section, {1, 1}, {0.5f, 1}, {-250, -10}, {ButtonWidth + 60, 100});
  UiBuild::Text(title, "Lucky wheel", 64, Palette::PanelTitle);
  SpinManager* wheel = SpinManager::Instance();
  const SpinData data = wheel ? wheel->Data() : SpinData::Load();
  panel->spinItemContainer = BuildWheel(section, data);
  BuildButtons(section, panel);
  return section;
}

// The check lets BuildSection run again without registering the template twice.
void SpinScreen::RegisterTemplates() {
  if (!Resources::HasTemplate(SpinRewardPopup::Path)) SpinRewardPopup::RegisterTemplate();
}
