/*
 * Builds the game scene's interface in code, from the top down: an object is placed under its
 * parent, given its art, and stored in the field of the component that will drive it. Build runs
 * the steps in order, and the Menu made early on is where the HUD, the tab bar and the Done button
 * leave their references. Siblings made later are drawn over earlier ones, so moving a step
 * changes what covers what. Button actions hold a handle or look up the singleton when pressed, so
 * a press that outlives its target does nothing.
 */
#include "app/GameScreen.h"

#include "artifacts/view/ArtifactScreen.h"
#include "board/PlantManager.h"
#include "board/view/BoardScreenLink.h"
#include "boosters/view/BoosterScreen.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"
#include "platform/ui/SafeAreaFrame.h"
#include "platform/ui/ScrollRect.h"
#include "spin/view/SpinScreen.h"
#include "tutorial/view/TutorialScreen.h"
#include "ui/BaseButton.h"
#include "ui/BaseScene.h"
#include "ui/FlyViewManager.h"
#include "ui/LevelUpBonusPopUp.h"
#include "ui/LevelView.h"
#include "ui/Menu.h"
#include "ui/MoneyView.h"
#include "ui/NotificationCenter.h"
#include "ui/OfflineEarningPrompt.h"
#include "ui/OfflineGoldPopUp.h"
#include "ui/Palette.h"
#include "ui/PanelBuild.h"
#include "ui/PlayerToolsScreenLink.h"
#include "ui/PopupBuild.h"
#include "ui/SettingsScreenLink.h"
#include "ui/ShopPage.h"
#include "ui/Tab.h"
#include "ui/TabButtonClick.h"
#include "ui/TreeUnlockButton.h"
#include "ui/TreeUpgradeTypeButton.h"
#include "ui/TreeViewItem.h"
#include "ui/TreeViewManager.h"
#include "ui/UiBuild.h"

namespace {
constexpr float CanvasWidth = 1080;
constexpr float TabBarHeight = 180;
constexpr float BaseBelowBar = 600;  // more than any safe-area inset below the bar
// The relics counter reaches lowest: it starts 170 down and is 110 high, so it ends at 280, 10
// units inside this band.
constexpr float HudHeight = 290;
constexpr float ContainerHeight = 830;
constexpr float RowHeight = 230;
constexpr float RowWidth = 1020;

using V = Vec2;

// ---- HUD ----------------------------------------------------------------------------------

void BuildCounter(GameObject* hud, Menu* menu, bool relics) {
  const float width = relics ? 330 : 400;
  // The two counters stack: the coin pill starts 36 down and is 124 high, ending at 160, so the
  // relics pill at 170 leaves a gap of 10. The wider pill ends at x = 424, short of the level view
  // at 450.
  const float y = relics ? -170 : -36;
  GameObject* pill = UiBuild::Place(relics ? "relicsCounter" : "coinCounter", hud, {0, 1}, {0, 1}, {24, y},
                                    {width, relics ? 110.0f : 124.0f});
  UiBuild::Art(pill, "ui/hud_pill")->SetRaycastTarget(false);
  GameObject* icon = UiBuild::Place(relics ? "relicsIcon" : "coinIcon", pill, {0, 0.5f}, {0.5f, 0.5f}, {52, 2},
                                    {relics ? 104.0f : 118.0f, relics ? 104.0f : 118.0f});
  UiBuild::Art(icon, relics ? "icons/relic" : "icons/coin", true)->SetRaycastTarget(false);
  GameObject* text =
      UiBuild::Place(relics ? "relicsText" : "coinText", pill, {0, 0.5f}, {0, 0.5f}, {118, 0}, {width - 140, 100});
  Label* label = PanelBuild::LeftText(text, "0", relics ? 56 : 64, Color::White());
  if (!relics) label->SetChangesOften(true);  // coins count up every frame under gold rain
  auto* view = pill->AddComponent<MoneyView>();
  view->coinText = label;
  view->showRelics = relics;
  if (relics) {
    menu->relicsFlyTargetObject = icon;
    menu->relicsFlyTargetText = label;
  } else {
    menu->coinFlyTargetObject = icon;
    menu->coinFlyTargetText = label;
  }
}

void BuildLevelView(GameObject* hud) {
  GameObject* root = UiBuild::Place("levelView", hud, {0, 1}, {0, 1}, {450, -30}, {450, 150});
  auto* view = root->AddComponent<LevelView>();

  // The meter: the oxygen bubble, the bar beside it and the level under the bar.
  GameObject* meter = UiBuild::Place("progressParent", root, {0, 0}, {0, 0}, {0, 0}, {450, 150});
  GameObject* backing = UiBuild::Place("backing", meter, {0, 0}, {0, 0}, {40, 0}, {410, 150});
  UiBuild::Art(backing, "ui/hud_pill")->SetRaycastTarget(false);
  GameObject* bar = UiBuild::Place("bar", meter, {0, 1}, {0, 1}, {96, -22}, {350, 60});
  UiBuild::Art(bar, "ui/oxygen_bar_back")->SetRaycastTarget(false);
  GameObject* fill = UiBuild::Place("progress", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {326, 38});
  Image* fillImage = UiBuild::Art(fill, "ui/oxygen_bar_fill");
  fillImage->SetFilled(Image::FillMethod::Horizontal, static_cast<int>(Image::FillOrigin::Left), 0);
  fillImage->SetRaycastTarget(false);
  GameObject* bubble = UiBuild::Place("oxygenIcon", meter, {0, 1}, {0, 1}, {0, -2}, {126, 126});
  UiBuild::Art(bubble, "icons/oxygen", true)->SetRaycastTarget(false);
  PanelBuild::LeftText(UiBuild::Place("caption", meter, {0, 0}, {0, 0}, {130, 4}, {130, 60}), "Level", 42,
                       Color::White());

  // The number hangs on root and not on the meter, so switching progressParent off does not hide
  // it. It starts at x = 262, just past the caption, which spans 130 to 260.
  GameObject* levelText = UiBuild::Place("levelText", root, {0, 0}, {0, 0}, {262, 4}, {180, 60});
  view->levelText = PanelBuild::LeftText(levelText, "1", 46, Palette::HudLevelNumber);

  GameObject* levelUp = UiBuild::Place("levelUpButton", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {430, 140});
  // The press animation runs the action, and the view may be gone by then; the handle tests false
  // in that case, where a captured raw pointer would dangle.
  Handle<LevelView> self(view);
  PopupBuild::PressButton(levelUp, "ui/button_green", [self] {
    if (self) self->OnLevelUpButtonClick();
  });
  GameObject* icon = UiBuild::Place("icon", levelUp, {0, 0.5f}, {0, 0.5f}, {24, 6}, {96, 96});
  UiBuild::Art(icon, "icons/level_up", true)->SetRaycastTarget(false);
  GameObject* caption = UiBuild::Place("label", levelUp, {0, 0}, {0, 0}, {120, 0}, {300, 140});
  UiBuild::Text(caption, "Level up!", 58, Color::White());
  // The button covers almost the whole meter, 430 by 140 over 450 by 150, so it starts hidden to
  // let the meter show.
  levelUp->SetActive(false);

  view->levelUpButton = levelUp;
  view->progressParent = meter;
  view->progress = fillImage;
}

void BuildHud(GameObject* root, Menu* menu) {
  GameObject* hud = UiBuild::Fill("HUD", root);
  BuildCounter(hud, menu, false);
  BuildCounter(hud, menu, true);
  BuildLevelView(hud);
  GameObject* settings = UiBuild::Place("settingButton", hud, {1, 1}, {1, 1}, {-24, -30}, {136, 136});
  menu->settingButton = PopupBuild::PressButton(settings, "icons/settings", [] {
    if (Menu::Instance()) Menu::Instance()->OnSettingButtonClick();
  });
  // The press animation runs the action; the menu does not listen to the button itself.
}

// ---- Tree shop ----------------------------------------------------------------------------

Button* RowButton(GameObject* row, const std::string& name, const std::string& sprite, std::function<void()> action) {
  // The row's four buttons all take this same spot, so they overlap and a row reads well only with
  // one of them active. In a row 1020 wide the spot spans x = 666 to 996, and the name and
  // production texts end at 652.
  GameObject* object = UiBuild::Place(name, row, {1, 0.5f}, {1, 0.5f}, {-24, -4}, {330, 170});
  return PopupBuild::PressButton(object, sprite, std::move(action));
}

// Serves as the template registered under TreeViewManager::treeViewTemplate, so the row comes out
// blank: its texts are empty, no button is switched off and it lies at the top of its parent.
// Filling it, choosing a button and moving it down the column are left to the code that uses the
// row.
GameObject* BuildTreeRow(GameObject* parent) {
  GameObject* row = UiBuild::Place("TreeViewItem", parent, {0.5f, 1}, {0.5f, 1}, {0, 0}, {RowWidth, RowHeight});
  auto* item = row->AddComponent<TreeViewItem>();
  item->thisImage = UiBuild::Art(row, "ui/panel_row");
  item->canUpgradeSprite = "ui/button_green";
  item->cannotUpgradeSprite = "ui/button_disabled";
  item->canUnlockedSprite = "ui/button_blue";
  Handle<TreeViewItem> self(item);

  GameObject* iconFrame = UiBuild::Place("icon", row, {0, 0.5f}, {0, 0.5f}, {22, 0}, {190, 190});
  item->icon = UiBuild::Art(iconFrame, "", true);
  item->icon->SetRaycastTarget(false);

  item->nameText = PanelBuild::LeftText(UiBuild::Place("nameText", row, {0, 1}, {0, 1}, {232, -18}, {420, 64}), "", 50);
  item->levelText =
      PanelBuild::LeftText(UiBuild::Place("levelText", row, {0, 1}, {0, 1}, {232, -86}, {210, 56}), "", 42);
  item->seedText = PanelBuild::LeftText(UiBuild::Place("seedText", row, {0, 1}, {0, 1}, {450, -86}, {200, 56}), "", 38,
                                        Palette::TreeSeedText);
  item->dpsText = PanelBuild::LeftText(UiBuild::Place("dpsText", row, {0, 1}, {0, 1}, {232, -148}, {420, 56}), "", 42,
                                       Palette::TreeProductionText);

  Button* upgrade = RowButton(row, "upgradeButton", "ui/button_green", [self] {
    if (self) self->OnUpgrade();
  });
  GameObject* costObject =
      UiBuild::Place("upgradeCostText", &upgrade->Owner(), {0.5f, 0}, {0.5f, 0}, {0, 22}, {310, 70});
  item->upgradeCostText = UiBuild::Text(costObject, "", 46, Color::White());
  // The heading covers 14 to 74 units from the top of the 170-high button and the cost 78 to 148,
  // so the two lines stay apart.
  GameObject* descObject =
      UiBuild::Place("upgradeDescriptionText", &upgrade->Owner(), {0.5f, 1}, {0.5f, 1}, {0, -14}, {310, 60});
  item->upgradeDescriptionText = UiBuild::Text(descObject, "", 44, Palette::RowButtonHeading);
  item->upgradeButton = upgrade;
  upgrade->Owner().GetComponent<BaseButton>()->playsButtonCue = false;  // the upgrade cues instead

  Button* video = RowButton(row, "watchVideoButton", "ui/button_purple", [self] {
    if (self) self->OnWatchVideo();
  });
  GameObject* videoIcon = UiBuild::Place("video", &video->Owner(), {0, 0.5f}, {0, 0.5f}, {26, 6}, {96, 96});
  UiBuild::Art(videoIcon, "icons/video", true)->SetRaycastTarget(false);
  UiBuild::Text(UiBuild::Place("label", &video->Owner(), {0, 0}, {0, 0}, {120, 0}, {200, 170}), "Grow\nnow", 44,
                Color::White());
  item->watchVideoButton = video;

  Button* plant = RowButton(row, "plantButton", "ui/button_orange", [self] {
    if (self) self->OnPlant();
  });
  UiBuild::Caption(&plant->Owner(), "Plant", 56);
  item->plantButton = plant;

  // Unlocking goes through the same OnPlant as the plant button, so a change to that method
  // affects both.
  Button* unlock = RowButton(row, "unlockButton", "ui/button_blue", [self] {
    if (self) self->OnPlant();
  });
  auto* unlockControl = unlock->Owner().AddComponent<TreeUnlockButton>();
  unlockControl->thisButton = unlock;
  unlockControl->thisImage = unlock->Owner().GetComponent<Image>();
  unlockControl->canUnlockSprite = "ui/button_blue";
  unlockControl->canNotUnlockSprite = "ui/button_disabled";
  // The button has two faces laid over each other: the word Free, or a heading with a price.
  // Neither is switched off here; the choice is left to TreeUnlockButton, which is given both
  // containers.
  GameObject* free = UiBuild::Fill("freeUnlockContainer", &unlock->Owner());
  GameObject* freeText = UiBuild::Fill("unlockFreeDescriptionText", free);
  unlockControl->unlockFreeDescriptionText = UiBuild::Text(freeText, "Free", 46, Color::White());
  unlockControl->freeUnlockContainer = free;
  GameObject* priced = UiBuild::Fill("notFreeUnlockContainer", &unlock->Owner());
  unlockControl->notFreeUnlockContainer = priced;
  UiBuild::Text(UiBuild::Place("title", priced, {0.5f, 1}, {0.5f, 1}, {0, -14}, {310, 60}), "Unlock", 44,
                Palette::RowButtonHeading);
  unlockControl->unlockCostText =
      UiBuild::Text(UiBuild::Place("unlockCostText", priced, {0.5f, 0}, {0.5f, 0}, {0, 22}, {310, 70}), "", 46,
                    Color::White());
  item->unlockButton = unlockControl;
  return row;
}

void BuildTreePanel(GameObject* panel) {
  GameObject* header = UiBuild::Place("header", panel, {0.5f, 1}, {0.5f, 1}, {0, -20}, {CanvasWidth - 40, 130});
  PanelBuild::LeftText(UiBuild::Place("title", header, {0, 0.5f}, {0, 0.5f}, {30, 0}, {500, 100}), "Tree shop", 64,
                       Palette::PanelTitle);
  // Kept 180 units in from the header's right end to clear the panel's close button: the toggle
  // ends at x = 880, and the close button spans 930 to 1060 while hanging 65 units down into the
  // panel.
  GameObject* toggle = UiBuild::Place("upgradeTypeButton", header, {1, 0.5f}, {1, 0.5f}, {-180, 0}, {220, 124});
  auto* typeButton = toggle->AddComponent<TreeUpgradeTypeButton>();
  PopupBuild::PressButton(toggle, "ui/button_orange", [] {
    if (TreeUpgradeTypeButton::Instance()) TreeUpgradeTypeButton::Instance()->OnUpgradeTypeButtonClick();
  });
  typeButton->currentUpgradeTypeText = UiBuild::Caption(toggle, "X1", 60);

  // The list: a masked viewport with a content column of rows.
  ScrollRect* scroll = UiBuild::ScrollColumn("treeList", panel, {-40, -190}, {0, -75}, CanvasWidth - 40);
  GameObject* viewport = &scroll->Owner();
  GameObject* content = scroll->Content();

  auto* manager = panel->AddComponent<TreeViewManager>();
  manager->content = content;
  manager->scrollRect = scroll;
  // Rows whose top edge leaves this band are switched off: one row above the view, the view's bottom.
  const Rect view = viewport->Transform().GetRect();
  // A row hangs down from its top edge, so part of it shows until that edge is a full RowHeight of
  // 230 above the view; the marker sits at 240, leaving 10 to spare. Both markers belong to the
  // viewport and not to the content, so they stay put while the rows scroll.
  GameObject* top = UiBuild::Place("topHidePos", viewport, {0.5f, 1}, {0.5f, 0.5f}, {0, RowHeight + 10}, {10, 10});
  GameObject* bottom = UiBuild::Place("bottomHidePos", viewport, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  (void)view;
  manager->topHidePos = top;
  manager->bottomHidePos = bottom;
}

// ---- Tab bar ------------------------------------------------------------------------------

struct TabButtonLook {
  const char* name;
  const char* icon;
  const char* caption;
  TabState state;
};

void BuildTabBar(GameObject* root, Menu* menu) {
  GameObject* bar = UiBuild::Place("tabBar", root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {CanvasWidth, TabBarHeight});
  auto* tab = bar->AddComponent<Tab>();
  menu->tabBar = tab;

  // The sliding container, drawn under the bar; closed it sits below the screen.
  GameObject* container =
      UiBuild::Place("containerRect", bar, {0.5f, 0}, {0.5f, 1}, {0, 0}, {CanvasWidth, ContainerHeight});
  UiBuild::Art(container, "ui/panel");
  tab->containerRect = container;
  // The panel hangs from its top edge, so at 0 it lies wholly below the bar's bottom edge. Raised
  // by 1000, its bottom is at 1000 - 830 = 170, tucked 10 units behind the 180-high bar. Change
  // ContainerHeight and the shown position together, or a gap opens.
  tab->originPos = {0, 0};
  tab->shownPos = {0, 1000};

  GameObject* treePanel = UiBuild::Fill("treeTabObj", container);
  BuildTreePanel(treePanel);
  tab->treeTabObj = treePanel;
  tab->powerUpTabObj = BoosterScreen::BuildPanel(container);
  // The Shop tab: a scrolling page of sections, added in order with ShopPage::AddSection.
  ShopPage* shop = ShopPage::Build(container);
  ArtifactScreen::BuildShopSections(*shop);
  GameObject* wheelSection = shop->AddSection("wheelSection", SpinScreen::SectionHeight);
  SpinScreen::BuildSection(wheelSection)->Transform().SetAnchoredPosition({0, 0});
  tab->shopTabObj = &shop->Owner();

  GameObject* close = UiBuild::Place("closeButton", container, {1, 1}, {1, 0.5f}, {-20, 0}, {130, 130});
  Handle<Tab> tabHandle(tab);
  PopupBuild::PressButton(close, "icons/close", [tabHandle] {
    if (tabHandle) tabHandle->OnCloseButtonClick();
  });
  // Half of the button, 65 units, stands above the panel's top edge, so with the panel closed it
  // would still reach up behind the bar; it starts hidden instead.
  close->SetActive(false);
  tab->closeButton = close;

  // The bar itself, its body carried on below it to the screen's edge (under a home indicator),
  // where it also hides the closed panel.
  GameObject* strip = UiBuild::Fill("strip", bar);
  UiBuild::Art(strip, "ui/tab_bar");
  GameObject* base = UiBuild::Place("stripBase", bar, {0.5f, 0}, {0.5f, 1}, {0, 1}, {CanvasWidth, BaseBelowBar});
  UiBuild::Solid(base, Palette::TabBarBase)->SetRaycastTarget(false);
  // Made before the tab buttons so that their icons and captions are drawn over it. It starts at x
  // = 135, the centre of the first tab.
  GameObject* highlight = UiBuild::Place("pressButtonImageObj", bar, {0, 0.5f}, {0.5f, 0.5f}, {135, 0}, {250, 166});
  UiBuild::Art(highlight, "ui/tab_button_selected")->SetRaycastTarget(false);
  tab->pressButtonImageObj = highlight;

  // Order here is order on screen. The centres come out at 135, 405, 675 and 945, the middles of
  // four equal quarters of CanvasWidth.
  const TabButtonLook looks[] = {{"treeTabButton", "icons/tab_trees", "Trees", TabState::Tree},
                                 {"powerUpTabButton", "icons/tab_boosters", "Boosters", TabState::PowerUp},
                                 {"shopTabButton", "icons/tab_shop", "Shop", TabState::Shop},
                                 {"moveTabButton", "icons/tab_move", "Move", TabState::Move}};
  auto* notifications = root->AddComponent<NotificationCenter>();
  // The count of 4 and the step of 270 both follow the table above. A fifth tab would need the
  // count raised, a step of 1080 / 5 = 216 and a first centre of 108, with the highlight moved to
  // match.
  for (int i = 0; i < 4; ++i) {
    const TabButtonLook& look = looks[i];
    GameObject* object = UiBuild::Place(look.name, bar, {0, 0.5f}, {0.5f, 0.5f}, {135.0f + 270.0f * i, 0}, {250, 166});
    // Fully transparent, yet needed: the icon is no raycast target, so this graphic gives the
    // button its whole 250 by 166 area to press.
    UiBuild::Solid(object, Color::White().WithAlpha(0));
    auto* button = object->AddComponent<Button>();
    GameObject* icon = UiBuild::Place("icon", object, {0.5f, 1}, {0.5f, 1}, {0, -6}, {108, 108});
    UiBuild::Art(icon, look.icon, true)->SetRaycastTarget(false);
    UiBuild::Text(UiBuild::Place("label", object, {0.5f, 0}, {0.5f, 0}, {0, 6}, {250, 50}), look.caption, 38,
                  Palette::TabCaption);
    auto* click = object->AddComponent<TabButtonClick>();
    click->tab = tab;
    click->button = button;
    click->state = look.state;
    if (look.state == TabState::Tree || look.state == TabState::PowerUp) {
      GameObject* badge =
          UiBuild::Place(look.state == TabState::Tree ? "treeNotificationObject" : "powerupNotificationObject", object,
                         {0.5f, 1}, {0.5f, 0.5f}, {58, -22}, {60, 60});
      UiBuild::Art(badge, "icons/badge", true)->SetRaycastTarget(false);
      badge->SetActive(false);
      if (look.state == TabState::Tree) notifications->treeNotificationObject = badge;
      else notifications->powerupNotificationObject = badge;
    }
  }

  // Where the board brings a floor to rest while a panel is open, and the bug tutorial's point.
  tab->anchorsUpgradePos = UiBuild::Place("anchorsUpgradePos", bar, {0.5f, 0}, {0.5f, 0.5f}, {0, 1230}, {10, 10});
  tab->anchorsShowBugTutorialPos =
      UiBuild::Place("anchorsShowBugTutorialPos", bar, {0.5f, 0}, {0.5f, 0.5f}, {0, 960}, {10, 10});
}

// The button's top edge rests at -136 + 132 = -4, just out of sight; lifted by 146 it stands from
// 10 to 142. A new height means changing the rest position and the lift too.
void BuildDoneButton(GameObject* root, Menu* menu) {
  // Rests below the screen edge; move mode lifts it by 146 units.
  GameObject* done = UiBuild::Place("doneButton", root, {0.5f, 0}, {0.5f, 0}, {0, -136}, {420, 132});
  PopupBuild::PressButton(done, "ui/button_green", [] {
    if (Menu::Instance()) Menu::Instance()->OnDoneButtonClick();
  });
  GameObject* icon = UiBuild::Place("icon", done, {0, 0.5f}, {0, 0.5f}, {30, 6}, {90, 90});
  UiBuild::Art(icon, "icons/done", true)->SetRaycastTarget(false);
  UiBuild::Text(UiBuild::Place("label", done, {0, 0}, {0, 0}, {130, 0}, {270, 132}), "Done", 60, Color::White());
  menu->doneButton = done;
}

void BuildFlyLayer(GameObject* root) {
  GameObject* layer = UiBuild::Fill("FlyViewManager", root);
  // Above the popups: a bonus flies out of its popup while the popup fades.
  layer->AddComponent<Canvas>()->SetSorting(SortingLayer::Popup, 100);
  layer->AddComponent<FlyViewManager>();
}
}  // namespace

// The guards matter because Build runs again whenever the game scene loads: a template still
// registered from an earlier load is kept and not registered twice.
void GameScreen::RegisterTemplates() {
  if (!Resources::HasTemplate(TreeViewManager::treeViewTemplate))
    Resources::RegisterTemplate(TreeViewManager::treeViewTemplate, BuildTreeRow);
  if (!Resources::HasTemplate(LevelUpBonusPopUp::Path)) LevelUpBonusPopUp::RegisterTemplate();
  SettingsScreenLink::RegisterTemplates();
  ArtifactScreen::RegisterTemplates();
  if (!Resources::HasTemplate(OfflineGoldPopUp::Path)) OfflineGoldPopUp::RegisterTemplate();
  PlayerToolsScreenLink::RegisterTemplates();
  RichText::SetSpriteName(0, "icons/coin");
}

void GameScreen::Build() {
  // Comes first so that the templates are in place before anything built below asks for one.
  RegisterTemplates();
  GameObject* root = GameObject::Create("GameScreen");
  root->AddComponent<Canvas>();
  auto* scene = root->AddComponent<BaseScene>();
  scene->canvas = root;

  // The sky spans the screen; the HUD, the board and the tab bar keep clear of a notch and of a
  // home indicator. The board sits between the HUD band and the tab bar, so no floor hides under
  // the counters; a taller screen gives it the extra height.
  SettingsScreenLink::BuildBackground(root);
  GameObject* safeArea = UiBuild::Fill("safeArea", root);
  safeArea->AddComponent<SafeAreaFrame>();
  GameObject* boardArea = GameObject::Create("boardArea", safeArea);
  const float bottom = TabBarHeight - 20;
  const float top = HudHeight + BoosterScreen::BarHeight;
  boardArea->Transform().SetAnchors({0, 0}, {1, 1});
  // Anchored to all four edges, the area is its parent's size plus this delta, so a negative
  // height insets it. If the booster bar were 100 high, top would be 390 and bottom 160: the area
  // loses 550, 275 at each end, and the shift of (160 - 390) / 2 = -115 turns that into 160 below
  // and 390 above.
  boardArea->Transform().SetSizeDelta({0, -(bottom + top)});
  boardArea->Transform().SetAnchoredPosition({0, (bottom - top) / 2});
  BoardScreenLink::BuildBoard(boardArea);
  BoosterScreen::BuildEffects(boardArea);

  GameObject* menuObject = GameObject::Create("Menu", root);
  // Made before the HUD, the tab bar and the Done button, since their builders write straight into
  // its fields.
  auto* menu = menuObject->AddComponent<Menu>();
  menu->baseScene = scene;
  BuildHud(safeArea, menu);
  BoosterScreen::BuildBar(safeArea, HudHeight);
  BuildTabBar(safeArea, menu);
  BuildDoneButton(root, menu);
  BoardScreenLink::BuildMoveMode(root);
  BuildFlyLayer(root);
  SettingsScreenLink::BuildControllers(root);
  // The connect steps come after the building: the board, the booster bar and effects, and the
  // shop's artifact sections have all been made by now. Keep each one below the build steps of its
  // own screen.
  BoardScreenLink::Connect();
  BoosterScreen::Connect(root);
  ArtifactScreen::Connect(root);
  GameObject::Create("OfflineEarning", root)->AddComponent<OfflineEarningPrompt>();
  PlayerToolsScreenLink::BuildControllers(root);
  // The first-run tutorial over everything, once the controls it points at exist.
  TutorialScreen::Build(root);
  TutorialScreen::Connect();
}
