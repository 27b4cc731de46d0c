/*
 * Builds the shared upgrade row of the panels in two steps, PlaceRow and then FillRow. The
 * UpgradeRow template adds its view to the row between them, because the button's callback needs a
 * handle to that view before the button exists. FillRow knows nothing of the view's type, so it
 * returns the pieces for the template to copy into it.
 */
#include "ui/PanelBuild.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/BaseButton.h"
#include "ui/PopupBuild.h"
#include "ui/UiBuild.h"

Label* PanelBuild::LeftText(GameObject* object, const std::string& text, float size, Color color) {
  Label* label = UiBuild::Text(object, text, size, color);
  label->SetAlignment(Label::HorizontalAlign::Left);
  label->SetWrap(false);
  return label;
}

GameObject* PanelBuild::PlaceRow(GameObject* parent, const RowLook& look) {
  GameObject* row = UiBuild::Place(look.name, parent, {0.5f, 1}, {0.5f, 1}, look.position, look.size);
  UiBuild::Art(row, "ui/panel_row");
  return row;
}

PanelBuild::RowPieces PanelBuild::FillRow(GameObject* row, const RowLook& look, std::function<void()> upgrade) {
  RowPieces pieces{};
  GameObject* icon = UiBuild::Place("icon", row, {0, 0.5f}, {0, 0.5f}, {20, 0}, {124, 124});
  pieces.icon = UiBuild::Art(icon, "", true);
  pieces.icon->SetRaycastTarget(false);
  // The name ends at 164 + 360 = 524 and the level starts at 530; a wider name box would run into
  // the level.
  pieces.nameText = LeftText(UiBuild::Place("nameText", row, {0, 1}, {0, 1}, {164, -14}, {360, 60}), "", 46);
  pieces.levelText = LeftText(UiBuild::Place("levelText", row, {0, 1}, {0, 1}, {530, -16}, {150, 56}), "", 40);
  pieces.levelText->SetRichText(true);
  // Anchored to the row's bottom left, so y counts upward here, while the name and level count
  // down from the top.
  pieces.descriptionText =
      LeftText(UiBuild::Place("descriptionText", row, {0, 0}, {0, 0}, {164, 18}, {look.descriptionWidth, 56}), "",
               look.descriptionSize);
  pieces.descriptionText->SetRichText(true);

  GameObject* button = UiBuild::Place("upgradeButton", row, {1, 0.5f}, {1, 0.5f}, {-18, 0}, {300, 128});
  // PressButton adds the BaseButton that is dereferenced below, so it has to run first.
  pieces.upgradeButton = PopupBuild::PressButton(button, "ui/button_green", std::move(upgrade));
  // The upgrade plays a cue of its own.
  button->GetComponent<BaseButton>()->playsButtonCue = false;
  pieces.upgradeButtonImage = button->GetComponent<Image>();
  pieces.upgradeTittleText =
      UiBuild::Text(UiBuild::Place("upgradeTittleText", button, {0.5f, 1}, {0.5f, 1}, {0, -8}, {280, 52}), look.heading,
                    38, Palette::RowButtonHeading);
  pieces.costText = UiBuild::Text(UiBuild::Place("costText", button, {0.5f, 0}, {0.5f, 0}, {0, 12}, {280, 60}), "", 42,
                                  Color::White());
  pieces.costText->SetRichText(true);
  return pieces;
}
