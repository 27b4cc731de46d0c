#pragma once
// The common pieces of the panels made in code: left-aligned texts, and the rows of the booster
// and artifact panels (icon, name, level and description on the left, the upgrade button with
// its heading and price on the right).
#include <functional>
#include <string>

#include "platform/math/Vec2.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "ui/Palette.h"

class Button;
class Image;
class Label;

class PanelBuild {
 public:
  // A label aligned left that keeps to one line.
  static Label* LeftText(GameObject* object, const std::string& text, float size, Color color = Palette::BodyText);

  struct RowLook {
    std::string name;
    Vec2 position;  // of the row's top centre, from the parent's top centre
    Vec2 size;
    float descriptionWidth;
    float descriptionSize;
    std::string heading;  // over the price on the button
  };
  // An upgrade row with its view (ArtifactItemView, PowerUpItemView) bound to the row's pieces; its
  // button plays the upgrade cue and upgrades.
  template <class View>
  static View* UpgradeRow(GameObject* parent, const RowLook& look) {
    GameObject* row = PlaceRow(parent, look);
    auto* view = row->AddComponent<View>();
    Handle<View> self(view);
    const RowPieces pieces = FillRow(row, look, [self] {
      if (!self) return;
      self->PlaySoundUpgradeButtonClick();
      self->OnUpgradeButtonClick();
    });
    view->icon = pieces.icon;
    view->nameText = pieces.nameText;
    view->levelText = pieces.levelText;
    view->descriptionText = pieces.descriptionText;
    view->upgradeButton = pieces.upgradeButton;
    view->upgradeButtonImage = pieces.upgradeButtonImage;
    view->upgradeTittleText = pieces.upgradeTittleText;
    view->costText = pieces.costText;
    return view;
  }

 private:
  struct RowPieces {
    Image* icon;
    Label* nameText;
    Label* levelText;
    Label* descriptionText;
    Button* upgradeButton;
    Image* upgradeButtonImage;
    Label* upgradeTittleText;
    Label* costText;
  };
  static GameObject* PlaceRow(GameObject* parent, const RowLook& look);
  static RowPieces FillRow(GameObject* row, const RowLook& look, std::function<void()> upgrade);
};
