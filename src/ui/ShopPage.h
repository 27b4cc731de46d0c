#pragma once
// The Shop tab: a scrolling page of sections stacked from the top, each a full-width block of its
// own height. The subsystems that sell in the shop add their sections when the game screen is
// built (the relic exchange and the artifact panel, the lucky wheel); the page grows its content
// with each one and scrolls when they are taller than the view.
//
//   ShopPage* shop = ShopPage::Build(container);
//   GameObject* section = shop->AddSection("wheelSection", 700);  // fill `section`
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class GameObject;
class ScrollRect;

class ShopPage : public Component {
 public:
  static constexpr float SectionWidth = 1020;
  static constexpr float SectionGap = 24;

  // The panel "shopTabObj" in the tab container, with its title and the scrolling list
  // "shopList" (content "shopList/content").
  static ShopPage* Build(GameObject* container);

  // A new section of `height` units under those added before it, named `name`.
  GameObject* AddSection(const std::string& name, float height);

  float ContentHeight() const { return contentHeight; }

  Handle<GameObject> content;
  Handle<ScrollRect> scrollRect;

 private:
  float contentHeight = 0;
};
