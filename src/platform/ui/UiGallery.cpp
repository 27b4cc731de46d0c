/*
 * Builds a demonstration scene from code, one section of controls per function, all under a single
 * root canvas. Small helpers do the placing: Box makes an object at a top-left position, Rect adds
 * a coloured image to it, and Text and MakeButton build on these. They return the component, so
 * callers adjust it or reach its object through Owner(). Positions are fixed numbers within the
 * parent, and later siblings draw over earlier ones, so the order of calls inside a section
 * matters. Register hands Build to the scene manager, to be run for the scene.
 */
#include "platform/ui/UiGallery.h"

#include <string>

#include "platform/effects/AnimationPlayer.h"
#include "platform/effects/ParticleEmitter.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace {

// Top-left based placement on the reference canvas: x from the left, y from the top.
GameObject* Box(GameObject* parent, const std::string& name, float left, float top, float width, float height) {
  GameObject* object = GameObject::Create(name, parent);
  // Anchor and pivot are both the parent's top-left corner, and y points up, so top is negated:
  // left 40, top 260 becomes (40, -260).
  object->Transform().Place({0, 1}, {0, 1}, {left, -top}, {width, height});
  return object;
}

Image* Rect(GameObject* parent, const std::string& name, float left, float top, float width, float height,
            const char* color) {
  auto* image = Box(parent, name, left, top, width, height)->AddComponent<Image>();
  image->SetColor(Color::FromHex(color));
  return image;
}

// The sprite when the assets have it, else nothing (a plain rectangle).
void TrySprite(Image* image, const std::string& sprite) {
  // Also covers running with no renderer; the image then keeps its plain colour.
  Renderer* renderer = Renderer::Current();
  if (renderer && renderer->HasSprite(sprite)) image->SetSprite(sprite);
}

Label* Text(GameObject* parent, const std::string& name, float left, float top, float width, float height,
            const std::string& text, float size = 40, const char* color = "#FFFFFF") {
  auto* label = Box(parent, name, left, top, width, height)->AddComponent<Label>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(Color::FromHex(color));
  // Text takes no pointer hits, so a press on a caption reaches the button or field beneath it.
  label->SetRaycastTarget(false);
  return label;
}

Button* MakeButton(GameObject* parent, const std::string& name, float left, float top, const std::string& caption) {
  Image* image = Rect(parent, name, left, top, 300, 110, "#2E7D32");
  auto* button = image->Owner().AddComponent<Button>();
  // Stretching ties the caption to the button's rectangle in place of the fixed 300 by 110, so it
  // still fits when BuildScrollView makes the button smaller.
  Text(&image->Owner(), "Caption", 0, 0, 300, 110, caption, 42)->Owner().Transform().Stretch();
  return button;
}

void BuildImages(GameObject* canvas) {
  Text(canvas, "ImagesTitle", 40, 200, 1000, 50, "Images", 36, "#B0BEC5")->SetAlignment(Label::HorizontalAlign::Left);
  Rect(canvas, "plainImage", 40, 260, 160, 160, "#42A5F5");
  // White is the neutral tint: a sprite shown through it keeps its own colours.
  Image* leaf = Rect(canvas, "spriteImage", 220, 260, 160, 160, "#FFFFFF");
  TrySprite(leaf, "gallery/leaf");
  leaf->SetPreserveAspect(true);
  Image* sliced = Rect(canvas, "slicedImage", 400, 260, 300, 160, "#FFFFFF");
  TrySprite(sliced, "gallery/panel");
  sliced->SetSliced({120, 120}, 40, 40, 40, 40);
  Image* rotated = Rect(canvas, "rotatedImage", 740, 280, 120, 120, "#AB47BC");
  rotated->Owner().Transform().SetLocalRotation(30);
  Image* faded = Rect(canvas, "tintedImage", 900, 260, 140, 160, "#EF5350");
  faded->SetAlpha(0.5f);

  // Each back has the same rectangle as its fill and comes first, so the unfilled part shows: at
  // 0.6 the green covers 240 of the 400 units.
  Rect(canvas, "fillBack", 40, 460, 400, 50, "#37474F");
  Rect(canvas, "horizontalFill", 40, 460, 400, 50, "#66BB6A")->SetFilled(Image::FillMethod::Horizontal, 0, 0.6f);
  Rect(canvas, "verticalBack", 480, 440, 60, 160, "#37474F");
  Rect(canvas, "verticalFill", 480, 440, 60, 160, "#FFA726")->SetFilled(Image::FillMethod::Vertical, 0, 0.3f);
  Rect(canvas, "radialBack", 580, 440, 160, 160, "#37474F");
  Image* radial = Rect(canvas, "radialFill", 580, 440, 160, 160, "#29B6F6");
  radial->SetFilled(Image::FillMethod::Radial360, 0, 0.7f);
  Image* radialCoin = Rect(canvas, "radialSprite", 780, 440, 160, 160, "#FFFFFF");
  TrySprite(radialCoin, "icons/coin");
  radialCoin->SetFilled(Image::FillMethod::Radial360, 2, 0.45f);
  radialCoin->SetFillClockwise(false);
}

void BuildLabels(GameObject* canvas) {
  // The b tag is not part of the rich-text subset, so it appears as typed, while the colour and
  // sprite tags take effect.
  Text(canvas, "richLabel", 40, 40, 1000, 80,
       "<color=#FFD54F>Oxygrove</color> UI gallery <sprite=0> 1.5K <b>literal</b>", 52);
  Text(canvas, "LabelsTitle", 40, 640, 1000, 50, "Labels", 36, "#B0BEC5")->SetAlignment(Label::HorizontalAlign::Left);
  Label* wrapped = Text(canvas, "wrappedLabel", 40, 700, 480, 200,
                        "A long line of text wraps inside its rectangle, word by word.", 38, "#ECEFF1");
  wrapped->SetAlignment(Label::HorizontalAlign::Left, Label::VerticalAlign::Top);
  // Made before the three labels so that it lies behind them; their rows of 60 at 700, 770 and 840
  // end at 900, the frame's lower edge.
  Rect(canvas, "labelFrame", 560, 700, 480, 200, "#263238");
  Text(canvas, "leftLabel", 560, 700, 480, 60, "Left", 36)->SetAlignment(Label::HorizontalAlign::Left);
  Text(canvas, "centreLabel", 560, 770, 480, 60, "Centre <color=#80CBC4>colour</color>", 36);
  Text(canvas, "rightLabel", 560, 840, 480, 60, "Right\nsecond line", 28)->SetAlignment(Label::HorizontalAlign::Right);
}

void BuildControls(GameObject* canvas) {
  Text(canvas, "ControlsTitle", 40, 930, 1000, 50, "Controls", 36, "#B0BEC5")
      ->SetAlignment(Label::HorizontalAlign::Left);
  MakeButton(canvas, "normalButton", 40, 990, "Press");
  MakeButton(canvas, "disabledButton", 380, 990, "Disabled")->SetInteractable(false);

  GameObject* slider = &Rect(canvas, "slider", 40, 1150, 600, 40, "#37474F")->Owner();
  // The control sits on the track object itself, because Slider measures the pointer against its
  // owner's rectangle.
  auto* sliderControl = slider->AddComponent<Slider>();
  // Fill and handle are given no position here: SetFill and SetHandle each make the slider anchor
  // them to its value.
  GameObject* fill = GameObject::Create("Fill", slider);
  fill->AddComponent<Image>()->SetColor(Color::FromHex("#26A69A"));
  GameObject* handle = GameObject::Create("Handle", slider);
  handle->Transform().SetSizeDelta({40, 40});
  handle->AddComponent<Image>()->SetColor(Color::FromHex("#ECEFF1"));
  sliderControl->SetFill(fill);
  sliderControl->SetHandle(handle);
  // Comes after both parts are attached; the fill then ends at 240 of the track's 600 units.
  sliderControl->SetValue(0.4f);

  Image* fieldBack = Rect(canvas, "numberField", 700, 1130, 340, 80, "#ECEFF1");
  auto* field = fieldBack->Owner().AddComponent<InputField>();
  Label* fieldText = Text(&fieldBack->Owner(), "Text", 0, 0, 340, 80, "", 44, "#263238");
  field->SetLabel(fieldText);
  field->SetPlaceholder("0");
  field->SetText("1234");

  // A faded group: everything under it shows at 40 % opacity.
  GameObject* group = &Rect(canvas, "fadedGroup", 720, 990, 320, 110, "#5C6BC0")->Owner();
  group->AddComponent<CanvasGroup>()->SetAlpha(0.4f);
  Text(group, "Caption", 0, 0, 320, 110, "Faded group", 36);
}

void BuildScrollView(GameObject* canvas) {
  Text(canvas, "ScrollTitle", 40, 1250, 600, 50, "Scroll view", 36, "#B0BEC5")
      ->SetAlignment(Label::HorizontalAlign::Left);
  Image* view = Rect(canvas, "scrollView", 40, 1310, 600, 560, "#263238");
  // The mask hides rows outside the view. It shares its object with the ScrollRect, which has no
  // viewport set and so uses this same rectangle.
  view->Owner().AddComponent<Mask>();
  auto* scroll = view->Owner().AddComponent<ScrollRect>();
  scroll->SetMovementType(ScrollRect::MovementType::Elastic);
  GameObject* content = GameObject::Create("Content", &view->Owner());
  // Twelve rows of 110 make 1320 units, of which 760 do not fit in the 560 high view. The top-left
  // pivot lets the list hang from the top.
  content->Transform().Place({0, 1}, {0, 1}, {0, 0}, {600, 12 * 110.0f});
  scroll->SetContent(content);
  for (int i = 0; i < 12; ++i) {
    // Rows are 100 high at a pitch of 110, which leaves gaps of 10; the last one ends at 10 + 1210
    // + 100 = 1320, exactly the content's height.
    Image* row = Rect(content, "row" + std::to_string(i), 10, 10 + i * 110.0f, 580, 100, i % 2 ? "#455A64" : "#546E7A");
    Text(&row->Owner(), "Label", 20, 0, 400, 100, "Row " + std::to_string(i + 1), 38)
        ->SetAlignment(Label::HorizontalAlign::Left);
    // The size replaces MakeButton's 300 by 110. At 70 high, a top of 15 centres the button in its
    // row, and 400 + 160 leaves 20 free at the right.
    MakeButton(&row->Owner(), "rowButton", 400, 15, "Buy")->Owner().Transform().SetSizeDelta({160, 70});
  }
  // Needs the content attached and sized, since the position is a share of the hidden length: 1 is
  // the top, so 0.8 hides 0.2 * 760 = 152 units above the view.
  scroll->SetVerticalNormalizedPosition(0.8f);  // starts a little down the list
}

void BuildLayers(GameObject* canvas) {
  Text(canvas, "EffectsTitle", 680, 1250, 360, 50, "Layers, effects", 36, "#B0BEC5");
  Rect(canvas, "underLift", 700, 1320, 320, 200, "#8D6E63");
  // A piece lifted onto its own canvas draws above later siblings.
  Image* lifted = Rect(canvas, "liftedPiece", 760, 1360, 200, 120, "#FFEE58");
  // Order 2 is what lifts the piece: coverAfter is created later and crosses it from 1400 to 1440,
  // so as a plain sibling it would draw over the yellow.
  lifted->Owner().AddComponent<Canvas>()->SetSorting(SortingLayer::Default, 2);
  Text(&lifted->Owner(), "Caption", 0, 0, 200, 120, "lifted", 36, "#263238");
  Rect(canvas, "coverAfter", 700, 1400, 320, 40, "#6D4C41");

  // A named animation: a scripted pulse, looping.
  Image* pulse = Rect(canvas, "pulsingBadge", 720, 1560, 90, 90, "#EC407A");
  auto* player = pulse->Owner().AddComponent<AnimationPlayer>();
  // Registered under the name that Play then asks for. The two steps run one after the other, and
  // the pulse ends at scale 1, so the loop restarts without a jump.
  player->AddScripted("pulse", [](GameObject& owner) -> TweenPtr {
    auto sequence = Tweens::NewSequence(&owner);
    sequence->Append(Tweens::ScaleTo(&owner, 1.3f, 0.4f)).Append(Tweens::ScaleTo(&owner, 1.0f, 0.4f));
    return sequence;
  });
  player->Play("pulse", true);

  GameObject* sparks = Box(canvas, "sparks", 860, 1700, 10, 10);
  auto* emitter = sparks->AddComponent<ParticleEmitter>();
  // A reference, so the settings below change the emitter's own configuration and not a copy.
  auto& config = emitter->Config();
  config.burst = 24;
  config.rate = 0;
  config.lifetime = 2;
  config.minSpeed = 150;
  config.maxSpeed = 260;
  config.gravity = {0, -200};
  config.startSize = 26;
  config.endSize = 8;
  config.playOnStart = true;
  emitter->SetColor(Color::FromHex("#FFCA28"));
  // A fixed seed keeps the random spread the same from run to run.
  emitter->SetSeed(7);
}

}  // namespace

void UiGallery::Build() {
  GameObject* root = GameObject::Create("Gallery");
  root->AddComponent<Canvas>();
  Image* background = root->AddComponent<Image>();
  background->SetColor(Color::FromHex("#1E272C"));
  // The background fills the canvas and must not catch presses meant for the controls.
  background->SetRaycastTarget(false);
  BuildLabels(root);
  BuildImages(root);
  BuildControls(root);
  BuildScrollView(root);
  BuildLayers(root);
}

void UiGallery::Register() {
  SceneManager::Register(SceneName, [] { Build(); });
}
