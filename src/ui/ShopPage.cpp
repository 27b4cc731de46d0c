/*
 * Builds a shop panel whose sections stack downwards in a scrolling column. Build makes the title,
 * viewport and content column and stores their handles; each AddSection then places a block below
 * the earlier ones and stretches the column to fit.
 */
#include "ui/ShopPage.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "ui/Palette.h"
#include "ui/UiBuild.h"

namespace {
constexpr float TitleBand = 150;
}  // namespace

ShopPage* ShopPage::Build(GameObject* container) {
  GameObject* panel = UiBuild::Fill("shopTabObj", container);
  Label* title = UiBuild::Text(UiBuild::Place("title", panel, {0, 1}, {0, 0.5f}, {50, -85}, {600, 100}), "Shop", 64,
                               Palette::PanelTitle);
  title->SetAlignment(Label::HorizontalAlign::Left);

  // A masked viewport under the title with a content column that the sections extend.
  ScrollRect* scroll =
      UiBuild::ScrollColumn("shopList", panel, {-40, -(TitleBand + 20)}, {0, -(TitleBand - 20) / 2}, SectionWidth);
  GameObject* content = scroll->Content();

  auto* page = panel->AddComponent<ShopPage>();
  page->content = content;
  page->scrollRect = scroll;
  return page;
}

// With heights 700 then 300, the first section sits at 0 and the second at 724 (700 plus the gap
// of 24), leaving the column 1024 tall. Returns null once the content object is gone.
GameObject* ShopPage::AddSection(const std::string& name, float height) {
  GameObject* column = content.Get();
  if (!column) return nullptr;
  const float top = contentHeight > 0 ? contentHeight + SectionGap : 0;
  GameObject* section = UiBuild::Place(name, column, {0.5f, 1}, {0.5f, 1}, {0, -top}, {SectionWidth, height});
  contentHeight = top + height;
  column->Transform().SetSize({SectionWidth, contentHeight});
  return section;
}
