#pragma once
// Rewards that fly: a spray of up to ten coin or relic icons from the reward to its counter. The
// amount is credited piece by piece as the icons land, with a pulse of the counter.
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "session/SessionInstance.h"
#include "ui/ObjectFlyType.h"

class GameObject;
class Label;
class ObjFly;

class FlyViewManager : public Component, public SessionInstance<FlyViewManager> {
 public:
  using Callback = std::function<void()>;
  static constexpr float SprayInterval = 0.03f;
  static constexpr float ScatterSeconds = 0.5f;
  static constexpr float HomeSeconds = 0.5f;

  // Icon art by kind; no reward flies gems.
  std::string coinFlyObj = "icons/coin";
  std::string relicsFlyObj = "icons/relic";
  std::string gemFlyObj;
  float iconSize = 96;

  Handle<Label> storeSth;
  Handle<GameObject> targetTrans;
  Handle<GameObject> flyObjParent;
  std::vector<Handle<ObjFly>> listFlyObj;

  Label* StoreSth() const;
  void StoreSth(Label* label);
  void SetTargetTran(GameObject* target);
  GameObject* FlyObjParent() const;
  void FlyObjParent(GameObject* parent);

  // Flies n from a world position to the target, credits it on arrival, then notifies callBack.
  void Collect(double n, Vec2 position, ObjectFlyType objectFlyType, Callback callBack);
  // The same for a reward owed under `owedKey`: each landing icon is paid off the debt, which is
  // settled when the last has landed. A reward whose flight never ends stays owed.
  void Collect(double n, Vec2 position, ObjectFlyType objectFlyType, Callback callBack, std::string owedKey);
  // Flies icons for n already credited (a sale pays when it is made): arrivals only pulse.
  void ShowPaid(double n, Vec2 position, ObjectFlyType objectFlyType, Callback callBack);
  void CollectInCenter(double n, ObjectFlyType objectFlyType, Callback callBack);
  void CollectFromMousePosition(double n, ObjectFlyType objectFlyType, Callback callBack);

  // The worth of each icon of a spray of n, in launch order.
  static std::vector<double> SprayValues(double n);
  int IconsInFlight() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // How a landing icon pays: credits the wallet, pays off an owed reward, or (already paid) nothing.
  struct Payment {
    bool credit = true;
    std::string owedKey;
  };
  Routine Spray(double n, Vec2 position, ObjectFlyType objectFlyType, Callback callBack, Payment payment);
  void LaunchIcon(double value, int index, Vec2 position, ObjectFlyType objectFlyType, const Payment& payment);
  void Arrive(Handle<ObjFly> icon, double value, ObjectFlyType objectFlyType, const Payment& payment);
};
