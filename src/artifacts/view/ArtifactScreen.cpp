/*
 * Builds the relic parts of the interface from code. Each builder places its objects, adds the
 * component with the behaviour and stores the children that component needs in its public handles.
 * The popup is not built straight away: its builder is registered under ExchangePopup::Path, the
 * key ExchangeButton opens it with, so RegisterTemplates has to come before the first opening.
 * Listeners hold a Handle and test it, so an event that comes after its component is gone does
 * nothing.
 */
#include "artifacts/view/ArtifactScreen.h"

#include <functional>
#include <string>

#include "artifacts/view/ArtifactItemView.h"
#include "artifacts/view/ArtifactViewManager.h"
#include "artifacts/view/ExchangeButton.h"
#include "artifacts/view/ExchangePopup.h"
#include "artifacts/view/RelicSlider.h"
#include "artifacts/view/RelicsView.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "ui/BaseButton.h"
#include "ui/Palette.h"
#include "ui/PanelBuild.h"
#include "ui/PopupBuild.h"
#include "ui/ShopPage.h"
#include "ui/UiBuild.h"

namespace {
// Distance from one row's top to the next, not the drawn height: a row is built 10 units shorter,
// 150 high, which leaves the gap.
constexpr float RowHeight = 160;
constexpr float RowWidth = ShopPage::SectionWidth;
constexpr float PanelTitleHeight = 90;
constexpr float ExchangeSectionHeight = 190;
// The number a text tag must carry to show the relic; RegisterTemplates ties it to the picture.
constexpr int RelicSprite = 1;

Label* RichLeftText(GameObject* object, const std::string& text, float size) {
  Label* label = PanelBuild::LeftText(object, text, size);
  label->SetRichText(true);
  return label;
}

// ---- Shop sections --------------------------------------------------------------------------

void BuildExchangeSection(GameObject* section) {
  UiBuild::Art(section, "ui/panel_row");
  GameObject* icon = UiBuild::Place("icon", section, {0, 0.5f}, {0, 0.5f}, {24, 0}, {130, 130});
  UiBuild::Art(icon, "icons/relic", true)->SetRaycastTarget(false);
  PanelBuild::LeftText(UiBuild::Place("title", section, {0, 1}, {0, 1}, {180, -24}, {480, 64}), "Relic exchange", 50);
  RichLeftText(UiBuild::Place("rateText", section, {0, 0}, {0, 0}, {180, 30}, {480, 60}), "Trade coins for relics", 38);

  GameObject* open = UiBuild::Place("openExchangeButton", section, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {320, 140});
  auto* exchange = open->AddComponent<ExchangeButton>();
  Handle<ExchangeButton> self(exchange);
  PopupBuild::PressButton(open, "ui/button_blue", [self] {
    if (self) self->ExchangeButtonClick();
  });
  GameObject* openIcon = UiBuild::Place("icon", open, {0, 0.5f}, {0, 0.5f}, {20, 6}, {90, 90});
  // The icon lies over the button, so it takes no raycasts; otherwise it could catch the press in
  // the button's place.
  UiBuild::Art(openIcon, "icons/exchange", true)->SetRaycastTarget(false);
  UiBuild::Text(UiBuild::Place("label", open, {0, 0}, {0, 0}, {110, 0}, {200, 140}), "Exchange", 44, Color::White());
}

// The index gives both the name and the place below the title: row 2 stands at -90 - 160 * 2 =
// -410.
void BuildArtifactRow(GameObject* panel, int index) {
  auto* item = PanelBuild::UpgradeRow<ArtifactItemView>(panel, {.name = "ArtifactRow" + std::to_string(index),
                                                                .position = {0, -PanelTitleHeight - RowHeight * index},
                                                                .size = {RowWidth, RowHeight - 10},
                                                                .descriptionWidth = 540,
                                                                .descriptionSize = 30,
                                                                .heading = "Unlock"});
  item->canUpgradeImage = "ui/button_green";
  item->canNotUpgradeImage = "ui/button_disabled";
  // Hangs on the upgrade button itself, so UpgradeRow must have set that handle first; the marker
  // starts hidden.
  GameObject* max = UiBuild::Fill("maxUpgradeObj", &item->upgradeButton.Get()->Owner());
  UiBuild::Text(max, "MAX", 56, Color::White());
  max->SetActive(false);
  item->maxUpgradeObj = max;
}

void BuildArtifactPanel(GameObject* panel) {
  PanelBuild::LeftText(UiBuild::Place("title", panel, {0, 1}, {0, 1}, {30, -10}, {600, 76}), "Artifacts", 56,
                       Palette::PanelTitle);
  auto* manager = panel->AddComponent<ArtifactViewManager>();
  for (int i = 0; i < ArtifactScreen::RowCount; ++i) BuildArtifactRow(panel, i);
  // Runs after the rows exist. The manager pairs rows with artifacts by their position in this
  // list, so the order found here decides which artifact a row gets; a row left out would shift
  // those after it.
  for (auto* row : panel->GetComponentsInChildren<ArtifactItemView>(true))
    manager->listArtifactItemViews.emplace_back(row);
}

// ---- Exchange popup -------------------------------------------------------------------------

Button* SmallButton(const std::string& name, GameObject* parent, Vec2 position, const std::string& caption,
                    std::function<void()> action) {
  return PopupBuild::CaptionButton(name, parent, position, {190, 120}, "ui/button_orange", caption, 52,
                                   std::move(action));
}

void BuildSlider(GameObject* root, ExchangePopup* popup) {
  GameObject* slider = UiBuild::Place("relicsSlider", root, {0.5f, 1}, {0.5f, 0.5f}, {0, -560}, {700, 44});
  UiBuild::Art(slider, "ui/oxygen_bar_back");
  auto* control = slider->AddComponent<Slider>();
  GameObject* fill = GameObject::Create("fill", slider);
  UiBuild::Art(fill, "ui/oxygen_bar_fill")->SetRaycastTarget(false);
  GameObject* handle = GameObject::Create("handle", slider);
  handle->Transform().SetSizeDelta({80, 80});
  // Neither fill nor handle takes raycasts, so a press or drag reaches the slider's own bar
  // beneath them.
  UiBuild::Art(handle, "icons/relic", true)->SetRaycastTarget(false);
  control->SetFill(fill);
  control->SetHandle(handle);
  // Set without notifying and before the listener is added, so building the slider does not run
  // the popup's change handler.
  control->SetValueWithoutNotify(0);
  // Its popup handle stays empty until ExchangePopup::OnOpen fills it.
  slider->AddComponent<RelicSlider>();
  Handle<ExchangePopup> self(popup);
  control->AddValueChangedListener([self](float) {
    if (self) self->OnSliderValueChange();
  });
  popup->relicsSlider = control;
}

void BuildField(GameObject* root, ExchangePopup* popup) {
  GameObject* back = UiBuild::Place("relicsInputField", root, {0.5f, 1}, {0.5f, 1}, {0, -360}, {340, 120});
  UiBuild::Solid(back, Color::White());
  auto* field = back->AddComponent<InputField>();
  Label* text = UiBuild::Text(UiBuild::Fill("text", back), "0", 64);
  text->SetRaycastTarget(false);
  field->SetLabel(text);
  field->SetPlaceholder("0");
  // Fifteen digits, at most 999,999,999,999,999, fit in int64_t and stay below 2^53, so a typed
  // count converts to double exactly when the price is worked out.
  field->SetCharacterLimit(15);
  Handle<ExchangePopup> self(popup);
  field->AddEndEditListener([self](const std::string&) {
    if (self) self->OnInputFieldEndEdit();
  });
  popup->relicsInputField = field;
  popup->relicsFieldText = text;
}

GameObject* BuildExchangePopup(GameObject* parent) {
  GameObject* root = PopupBuild::Frame("ExchangePopup", parent, {900, 1150}, "Exchange");
  auto* popup = root->AddComponent<ExchangePopup>();
  Handle<ExchangePopup> self(popup);
  // Turns a popup method into a button's action. The handle and the method pointer are captured by
  // value, since the action outlives this function.
  auto act = [self](void (ExchangePopup::*handler)()) {
    return [self, handler] {
      if (self) (self.Get()->*handler)();
    };
  };

  UiBuild::Text(UiBuild::Place("rateTitle", root, {0.5f, 1}, {0.5f, 1}, {0, -150}, {780, 70}), "One relic costs", 48);
  // Left empty: OnOpen writes the current rate, whose coin tag needs rich text.
  Label* rate =
      UiBuild::Text(UiBuild::Place("coinTittleText", root, {0.5f, 1}, {0.5f, 1}, {0, -220}, {780, 90}), "", 64);
  rate->SetRichText(true);
  popup->coinTittleText = rate;

  SmallButton("minButton", root, {-275, -360}, "Min", act(&ExchangePopup::OnMinButtonClick));
  BuildField(root, popup);
  SmallButton("maxButton", root, {275, -360}, "Max", act(&ExchangePopup::OnMaxButtonClick));
  BuildSlider(root, popup);

  UiBuild::Text(UiBuild::Place("priceTitle", root, {0.5f, 1}, {0.5f, 1}, {0, -640}, {780, 64}), "Price", 46);
  Label* total = UiBuild::Text(UiBuild::Place("totalCoinText", root, {0.5f, 1}, {0.5f, 1}, {0, -700}, {780, 90}),
                               "<sprite=0> 0", 64);
  total->SetRichText(true);
  popup->totalCoinText = total;

  popup->exchangeButton = PopupBuild::CaptionButton("exchangeButton", root, {-205, -900}, {360, 170}, "ui/button_green",
                                                    "Exchange", 58, act(&ExchangePopup::OnExchangeButtonClick));
  popup->x3Button = PopupBuild::CaptionButton("x3Button", root, {205, -900}, {360, 170}, "ui/button_purple", "x3", 80,
                                              act(&ExchangePopup::OnWatchVideoX2ButtonClick), "icons/video");
  // relicsValue is still 0, so both exchange buttons start disabled. This must follow the two
  // assignments above, as it reaches the buttons through those handles.
  popup->CheckButtonStatus();

  GameObject* close = UiBuild::Place("closeButton", root, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {130, 130});
  PopupBuild::PressButton(close, "icons/close", act(&ExchangePopup::OnCloseButtonClick));
  return root;
}
}  // namespace

// A repeated call keeps the template already registered and just sets the same sprite name again.
void ArtifactScreen::RegisterTemplates() {
  if (!Resources::HasTemplate(ExchangePopup::Path))
    Resources::RegisterTemplate(ExchangePopup::Path, BuildExchangePopup);
  RichText::SetSpriteName(RelicSprite, "icons/relic");
}

// A section that AddSection returns as null is skipped, and the other is still built. The panel
// asks for 90 + 160 * 4 = 730 units, title and rows together.
void ArtifactScreen::BuildShopSections(ShopPage& shop) {
  if (GameObject* exchange = shop.AddSection("exchangeSection", ExchangeSectionHeight)) BuildExchangeSection(exchange);
  if (GameObject* panel = shop.AddSection("artifactPanel", PanelTitleHeight + RowHeight * RowCount))
    BuildArtifactPanel(panel);
}

// Call it once for a root: each call adds another view and button to the counter. Without a
// relicsCounter nothing is changed.
void ArtifactScreen::Connect(GameObject* root) {
  GameObject* counter = root->Find("relicsCounter");
  if (!counter) return;
  // The counter's picture must take raycasts for the new button to receive presses.
  if (auto* pill = counter->GetComponent<Image>()) pill->SetRaycastTarget(true);
  auto* view = counter->AddComponent<RelicsView>();
  Handle<RelicsView> self(view);
  counter->AddComponent<Button>();
  counter->AddComponent<BaseButton>()->completedAnimCallback = [self] {
    if (self) self->OnRelicsButtonClick();
  };
}
