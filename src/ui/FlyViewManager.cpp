/*
 * Turns a reward into a spray of icons and makes their landing the moment of payment. The public
 * entry points end in Spray, which splits the amount, launches the pieces at short intervals and
 * waits for the flights to end. LaunchIcon gives each icon two flights, a short scatter and then
 * the curve to the target, and Arrive pays its piece and pulses the counter. A Payment value
 * travels with every icon and decides whether landing credits the wallet, reduces a debt or does
 * neither. The sprays share listFlyObj, which holds the icons still in the air.
 */
#include "ui/FlyViewManager.h"

#include <cmath>

#include "core/GameController.h"
#include "economy/OwedRewards.h"
#include "platform/input/EventSystem.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/WorldCamera.h"
#include "ui/ObjFly.h"

namespace {
constexpr float PulseScale = 1.2f;
constexpr float PulseHalfSeconds = 0.25f;
constexpr int IconsPerSpray = 10;
}  // namespace

void FlyViewManager::Awake() { BindInstance(this); }

void FlyViewManager::OnDestroy() { UnbindInstance(this); }

Label* FlyViewManager::StoreSth() const { return storeSth.Get(); }
void FlyViewManager::StoreSth(Label* label) { storeSth = label; }
void FlyViewManager::SetTargetTran(GameObject* target) { targetTrans = target; }
GameObject* FlyViewManager::FlyObjParent() const { return flyObjParent.Get(); }
void FlyViewManager::FlyObjParent(GameObject* parent) { flyObjParent = parent; }

// Up to ten, one icon is worth 1; above that there are exactly ten, and the last also carries the
// remainder. For 25 the share is floor(25 / 10) = 2 and the rest 5, giving nine icons of 2 and one
// of 7, which add up to 25. Zero or a negative amount gives no icons.
std::vector<double> FlyViewManager::SprayValues(double n) {
  std::vector<double> values;
  if (n <= IconsPerSpray) {
    for (int index = 0; index < n; ++index) values.push_back(1);
    return values;
  }
  const double share = std::floor(n / IconsPerSpray);
  const double rest = n - IconsPerSpray * share;
  for (int index = 1; index < IconsPerSpray; ++index) values.push_back(share);
  values.push_back(share + rest);
  return values;
}

int FlyViewManager::IconsInFlight() const {
  int count = 0;
  // Handles of icons destroyed in mid-flight are skipped, so a lost icon cannot keep a spray
  // waiting.
  for (const auto& icon : listFlyObj)
    if (icon) ++count;
  return count;
}

void FlyViewManager::Collect(double n, Vec2 position, ObjectFlyType objectFlyType, Callback callBack) {
  Collect(n, position, objectFlyType, std::move(callBack), "");
}

void FlyViewManager::Collect(double n, Vec2 position, ObjectFlyType objectFlyType, Callback callBack,
                             std::string owedKey) {
  // With a key that is not empty, Arrive pays off the debt and leaves the wallet alone, although
  // credit is true here too.
  StartRoutine(Spray(n, position, objectFlyType, std::move(callBack), Payment{true, std::move(owedKey)}));
}

void FlyViewManager::ShowPaid(double n, Vec2 position, ObjectFlyType objectFlyType, Callback callBack) {
  StartRoutine(Spray(n, position, objectFlyType, std::move(callBack), Payment{false, {}}));
}

void FlyViewManager::CollectInCenter(double n, ObjectFlyType objectFlyType, Callback callBack) {
  // Nothing to fly ends here, so callBack is not called, unlike Collect with 0, whose empty spray
  // still reaches it.
  if (n == 0) return;
  Collect(n, WorldCamera::CanvasToWorld(WorldCamera::ScreenCentreCanvas()), objectFlyType, std::move(callBack));
}

void FlyViewManager::CollectFromMousePosition(double n, ObjectFlyType objectFlyType, Callback callBack) {
  if (n == 0) return;
  Collect(n, WorldCamera::CanvasToWorld(EventSystem::LastPointerPosition()), objectFlyType, std::move(callBack));
}

Routine FlyViewManager::Spray(double n, Vec2 position, ObjectFlyType objectFlyType, Callback callBack,
                              Payment payment) {
  const std::vector<double> values = SprayValues(n);
  // Small sprays number their icons from 0, full ones from 1: the index picks the curve's side.
  const int firstIndex = n <= IconsPerSpray ? 0 : 1;
  for (size_t i = 0; i < values.size(); ++i) {
    LaunchIcon(values[i], firstIndex + static_cast<int>(i), position, objectFlyType, payment);
    co_await WaitForSeconds(SprayInterval);
  }
  // The list is common to all sprays, so when two overlap, the earlier one also waits for the
  // icons of the later one before settling and calling back.
  co_await WaitUntil([this] { return IconsInFlight() == 0; });
  // Every icon has landed: what rounding (or an icon that could not fly) left of the debt is paid.
  if (!payment.owedKey.empty())
    if (auto* owed = OwedRewards::Instance()) owed->Pay(payment.owedKey, owed->Owed(payment.owedKey));
  if (callBack) callBack();
}

void FlyViewManager::LaunchIcon(double value, int index, Vec2 position, ObjectFlyType objectFlyType,
                                const Payment& payment) {
  const std::string& sprite = objectFlyType == ObjectFlyType::Relics ? relicsFlyObj
                              : objectFlyType == ObjectFlyType::Coin ? coinFlyObj
                                                                     : gemFlyObj;
  // Without art the piece is dropped before it enters listFlyObj, so it neither lands nor holds up
  // the wait. An owed reward still gets it in the final settlement.
  if (sprite.empty()) {
    Log::Error("No flying icon for reward kind {}", static_cast<int>(objectFlyType));
    return;
  }
  GameObject* parent = flyObjParent ? flyObjParent.Get() : &Owner();
  GameObject* object = GameObject::Create("ObjFly", parent);
  object->Transform().SetSizeDelta({iconSize, iconSize});
  object->Transform().SetLocalScale({1, 1});
  auto* image = object->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  auto* icon = object->AddComponent<ObjFly>();
  icon->Position(position);
  listFlyObj.emplace_back(icon);

  const Vec2 scatter = position + Vec2{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
  Handle<ObjFly> handle(icon);
  // The lambdas copy payment because the reference need not outlast the flight, and hold the icon
  // by handle because it may be destroyed on the way. The second flight starts from the callback
  // of the first, and the index picks its side.
  icon->FlyTo(scatter, ScatterSeconds, [this, handle, value, index, objectFlyType, payment] {
    if (!handle) return;
    handle->FlyTo(
        targetTrans, HomeSeconds,
        [this, handle, value, objectFlyType, payment] { Arrive(handle, value, objectFlyType, payment); }, index);
  });
}

void FlyViewManager::Arrive(Handle<ObjFly> icon, double value, ObjectFlyType objectFlyType, const Payment& payment) {
  if (!payment.owedKey.empty()) {
    // A piece of an owed reward is paid off its debt; once nothing is owed it credits nothing.
    if (auto* owed = OwedRewards::Instance()) owed->Pay(payment.owedKey, value);
  } else if (auto* controller = payment.credit ? GameController::Instance() : nullptr) {
    // Kinds other than relics are added to the coins.
    if (objectFlyType == ObjectFlyType::Relics) controller->AddRelics(value);
    else controller->AddCoin(value);
  }
  if (Label* counter = storeSth.Get()) {
    GameObject* pulsed = &counter->Owner();
    // Icons of one spray are launched 0.03 s apart and a pulse takes 0.5 s, so landings usually
    // interrupt a pulse. Scaling to the fixed values 1.2 and 1 keeps restarts from adding up.
    Tweens::KillTarget(pulsed);
    Tweens::ScaleTo(pulsed, PulseScale, PulseHalfSeconds)->OnComplete([pulsed] {
      Tweens::ScaleTo(pulsed, 1.0f, PulseHalfSeconds);
    });
  }
  std::erase_if(listFlyObj, [&icon](const Handle<ObjFly>& entry) { return !entry || entry == icon; });
  if (ObjFly* landed = icon.Get()) GameObject::Destroy(&landed->Owner());
}
