/*
 * The sell area is built as a button with icon and caption, then moved by two independent tweens:
 * scale for hovering, position for move mode. Show and Hide drive the first, SlideIn and SlideOut
 * the second, and each pair keeps its own flag, showing or shown.
 */
#include "board/view/SellTree.h"

#include "platform/automation/StateDump.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/Palette.h"
#include "ui/UiBuild.h"

SellTree* SellTree::Build(GameObject* screen) {
  // The centre rests at 90 - 200 = -110; with half the height, 75, the top edge stays at -35, just
  // out of view.
  GameObject* root = UiBuild::Place("sellTree", screen, {1, 0}, {0.5f, 0.5f}, {-160, 90 - Rise}, {260, 150});
  UiBuild::Art(root, "ui/button_orange");
  GameObject* icon = UiBuild::Place("icon", root, {0, 0.5f}, {0.5f, 0.5f}, {62, 4}, {90, 90});
  UiBuild::Art(icon, "icons/coin", true)->SetRaycastTarget(false);
  GameObject* caption = UiBuild::Place("label", root, {0, 0}, {0, 0}, {108, 0}, {140, 150});
  UiBuild::Text(caption, "Sell", 56, Color::White())->SetRaycastTarget(false);
  return root->AddComponent<SellTree>();
}

void SellTree::Awake() {
  BindInstance(this);
  StateDump::Register("sellTree", [this] { return nlohmann::json{{"showing", showing}, {"lastSale", lastSale}}; });
}

void SellTree::OnDestroy() {
  if (Instance() == this) StateDump::Unregister("sellTree");
  UnbindInstance(this);
}

void SellTree::Show() {
  showing = true;
  ScaleTo(HoverScale);
}

void SellTree::Hide() {
  showing = false;
  ScaleTo(1);
}

void SellTree::ScaleTo(float scale) {
  // Only the scale is replaced: a slide under way goes on.
  if (scaleTween && scaleTween->IsActive()) scaleTween->Kill();
  scaleTween = Tweens::ScaleTo(&Owner(), scale, ScaleSeconds);
}

void SellTree::SlideIn(float delay) {
  // The slide is relative, so a second call without this guard would lift the area by another 200.
  if (shown) return;
  shown = true;
  Tweens::BlendMoveLocalBy(&Owner(), {0, Rise}, SlideSeconds)->SetDelay(delay);
}

void SellTree::SlideOut() {
  if (!shown) return;
  shown = false;
  // An area leaving while hovered has to shrink back too, or it would return enlarged.
  if (showing) Hide();
  Tweens::BlendMoveLocalBy(&Owner(), {0, -Rise}, SlideSeconds);
}
