/*
 * Shows a produced amount as a number that rises, swells, shrinks away and goes back to the pool.
 * Build lays out the object once, with its two labels; Init then starts each showing, setting the
 * text, colour and scale before the tweens run. The rise's completion ends the showing.
 */
#include "board/OxigenView.h"

#include "board/ObjectPoolManager.h"
#include "core/StringExtension.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"

namespace {
constexpr float RiseHeight = 160;
// Equals the grow, hold and shrink together (0.5 + 0.4 + 0.4 = 1.3), so the number vanishes as the
// rise ends; a longer pulse would be cut off by the despawn.
constexpr float RiseSeconds = 1.3f;
constexpr float GrowSeconds = 0.5f;
constexpr float HoldSeconds = 0.4f;
constexpr float ShrinkSeconds = 0.4f;
constexpr float CriticalScale = 1.5f;

Label* MakeText(GameObject* parent, const char* name, Vec2 offset, Color color) {
  GameObject* object = GameObject::Create(name, parent);
  object->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, offset, {420, 110});
  auto* label = object->AddComponent<Label>();
  label->SetFontSize(64);
  label->SetWrap(false);
  label->SetRichText(false);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  return label;
}
}  // namespace

GameObject* OxigenView::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("OxigenView", parent);
  root->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {420, 110});
  // A dark copy under the number keeps it readable over sky, glass and leaves alike.
  Label* shadow = MakeText(root, "shadow", {3, -4}, Color::FromHex("#1B3A24").WithAlpha(0.75f));
  // Added before the number's label because that label takes its colour from the view's own field.
  auto* view = root->AddComponent<OxigenView>();
  view->oxigenText = MakeText(root, "oxigenText", {0, 0}, view->nonCriticalTextColor);
  view->shadowText = shadow;
  return root;
}

void OxigenView::Init(double oxigen, bool isCritical) {
  GameObject& object = Owner();
  // Stops tweens left from an earlier showing, whose completion could otherwise despawn the object
  // in the middle of this one.
  Tweens::KillTarget(&object);
  const std::string text = "+" + StringExtension::ToCurrency(oxigen);
  if (oxigenText) {
    oxigenText->SetColor(isCritical ? criticalTextColor : nonCriticalTextColor);
    oxigenText->SetText(text);
  }
  if (shadowText) shadowText->SetText(text);
  object.Transform().SetLocalScale({0, 0});
  const float peak = isCritical ? CriticalScale : 1.0f;
  auto sequence = Tweens::NewSequence(&object);
  sequence->Append(Tweens::ScaleTo(&object, peak, GrowSeconds));
  sequence->AppendInterval(HoldSeconds);
  sequence->Append(Tweens::ScaleTo(&object, 0.0f, ShrinkSeconds));
  // The callback runs over a second later, so it holds a handle and does nothing if the object has
  // gone by then.
  Handle<GameObject> self(&object);
  Tweens::MoveWorldBy(&object, {0, RiseHeight}, RiseSeconds)->OnComplete([self] {
    if (GameObject* o = self.Get(); o && ObjectPoolManager::instance) {
      Tweens::KillTarget(o);
      ObjectPoolManager::instance->DeSpawn(ObjectPoolManager::Oxigen, o);
    }
  });
}
