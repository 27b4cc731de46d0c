#include "board/view/OxigenView.h"

#include "board/view/ObjectPoolManager.h"
#include "core/StringExtension.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"

namespace {
constexpr float RiseHeight = 160;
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
  Label* shadow = MakeText(root, "shadow", {3, -4}, Palette::OxygenNumberShadow);
  auto* view = root->AddComponent<OxigenView>();
  view->oxigenText = MakeText(root, "oxigenText", {0, 0}, view->nonCriticalTextColor);
  view->shadowText = shadow;
  return root;
}

void OxigenView::Init(double oxigen, bool isCritical) {
  GameObject& object = Owner();
  // The number's own tweens are killed by handle: a search through every running tween for each
  // of the many numbers a second would cost more than the numbers themselves.
  StopTweens();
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
  scaleTween = sequence;
  Handle<OxigenView> self(this);
  riseTween = Tweens::MoveWorldBy(&object, {0, RiseHeight}, RiseSeconds);
  riseTween->OnComplete([self] {
    OxigenView* view = self.Get();
    if (!view || !ObjectPoolManager::Instance()) return;
    view->StopTweens();
    ObjectPoolManager::Instance()->DeSpawn(ObjectPoolManager::Oxigen, &view->Owner());
  });
}

void OxigenView::StopTweens() {
  if (scaleTween && scaleTween->IsActive()) scaleTween->Kill();
  if (riseTween && riseTween->IsActive()) riseTween->Kill();
  scaleTween.reset();
  riseTween.reset();
}
