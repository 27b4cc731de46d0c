#include "board/view/OxigenView.h"

#include "board/view/ObjectPoolManager.h"
#include "core/StringExtension.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"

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
  label->SetShrinkToFit(true);
  label->SetChangesOften(true);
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

void OxigenView::Init(double oxigen, bool isCritical, const void* from) {
  GameObject& object = Owner();
  // The number's own tweens are killed by handle: a search through every running tween for each
  // of the many numbers a second would cost more than the numbers themselves.
  StopTweens();
  amount = oxigen;
  critical = isCritical;
  source = from;
  startedAt = Time::TotalTime();
  if (oxigenText) oxigenText->SetColor(isCritical ? criticalTextColor : nonCriticalTextColor);
  ShowAmount();
  KeepRiseInsideBoard();
  object.Transform().SetLocalScale({0, 0});
  const float peak = isCritical ? CriticalScale : 1.0f;
  auto sequence = Tweens::NewSequence(&object);
  sequence->Append(Tweens::ScaleTo(&object, peak, GrowSeconds));
  sequence->AppendInterval(HoldSeconds);
  sequence->Append(Tweens::ScaleTo(&object, 0.0f, ShrinkSeconds));
  scaleTween = sequence;
  Handle<OxigenView> self(this);
  // A local move: the number keeps its place on the board while the board scrolls.
  riseTween = Tweens::MoveLocalBy(&object, {0, RiseHeight}, RiseSeconds);
  riseTween->OnComplete([self] {
    OxigenView* view = self.Get();
    if (!view || !ObjectPoolManager::Instance()) return;
    view->StopTweens();
    ObjectPoolManager::Instance()->DeSpawn(ObjectPoolManager::Oxigen, &view->Owner());
  });
}

bool OxigenView::Merge(double oxigen, bool isCritical, const void* from) {
  if (!from || from != source || isCritical != critical || !Owner().ActiveInHierarchy()) return false;
  if (Time::TotalTime() - startedAt > MergeSeconds) return false;
  amount += oxigen;
  ShowAmount();
  return true;
}

void OxigenView::ShowAmount() {
  const std::string text = "+" + StringExtension::ToCurrency(amount);
  if (oxigenText) oxigenText->SetText(text);
  if (shadowText) shadowText->SetText(text);
}

void OxigenView::KeepRiseInsideBoard() {
  // The board's clip is the mask above the number; a tree just under its top edge starts its
  // number lower, so the number does not rise out of sight.
  GameObject* parent = Owner().Parent();
  const Mask* board = parent ? parent->GetComponentInParent<Mask>() : nullptr;
  if (!board) return;
  RectTransform& t = Owner().Transform();
  const float halfHeight = t.Size().y * CriticalScale / 2;
  const float highestStart = board->ClipRect().Max().y - RiseHeight - halfHeight;
  const Vec2 at = t.Position();
  if (at.y > highestStart) t.SetPosition({at.x, highestStart});
}

void OxigenView::StopTweens() {
  if (scaleTween && scaleTween->IsActive()) scaleTween->Kill();
  if (riseTween && riseTween->IsActive()) riseTween->Kill();
  scaleTween.reset();
  riseTween.reset();
}
