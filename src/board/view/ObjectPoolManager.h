#pragma once
// Owns the board's effect pools by name: "Oxigen" (floating numbers), "Bubble" (production
// bubbles), "FxTap" (tap bursts) and "ParticleUpgradeTree" (upgrade bursts).
#include <map>
#include <string>
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "session/SessionInstance.h"

class GameObject;
class Pool;

class ObjectPoolManager : public Component, public SessionInstance<ObjectPoolManager> {
 public:
  static constexpr const char* Oxigen = "Oxigen";
  static constexpr const char* Bubble = "Bubble";
  static constexpr const char* FxTap = "FxTap";
  static constexpr const char* ParticleUpgradeTree = "ParticleUpgradeTree";
  static constexpr const char* Ball = "Ball";
  static constexpr const char* Star = "Star";
  static constexpr const char* BallParticle = "BallParticle";
  static constexpr const char* BallGlow = "BallGlow";

  // Template paths of the four board effects.
  static constexpr const char* oxigenTemplate = "Board/OxigenView";
  static constexpr const char* bubbleTemplate = "Board/BubbleView";
  static constexpr const char* particleUpgradeTreeTemplate = "Board/ParticleUpgradeTree";
  static constexpr const char* fxTapTemplate = "Board/FxTap";

  // The manager with the four board pools under `parent`, filled in advance: `numbers` floating
  // numbers (a visible tree under gold rain keeps about fourteen in the air, and
  // about sixteen trees are on screen), a bubble per visible tree
  // and a few of the rarer bursts.
  static ObjectPoolManager* Create(GameObject* parent, int numbers = 256, int bubbles = 32);

  void AddNewPool(Pool* pool);
  void RemovePool(Pool* pool);
  Pool* GetPool(const std::string& name) const;
  // A pool's instance at a world position (null, logged, when the pool is missing).
  GameObject* Spawn(const std::string& poolName, Vec2 position);
  GameObject* SpawnLocal(const std::string& poolName, Vec2 localPosition, GameObject* parent);
  void DeSpawn(const std::string& poolName, GameObject* object);

  void DeSpawnAllButIgnoreParticle();
  void DeSpawnBall();
  void DeSpawnStar();

  // Every instance of every pool, and those made after the pools were filled.
  size_t TotalPooledObjects() const;
  int CreatedOnDemand() const;

  std::map<std::string, Pool*> _Pool;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
