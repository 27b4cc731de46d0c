#pragma once
// A named pool of effect instances; its object's name is the pool's name. Instances are made in
// advance when the pool is created and reused; a pool asked while empty grows by one.
#include <string>
#include <string_view>
#include <vector>
#include "board/view/PoolOptions.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

class GameObject;

class Pool : public Component {
 public:
  // The object of the pool is named `name`; entries are filled in before the pool wakes.
  static Pool* Create(GameObject* parent, const std::string& name, std::vector<PoolOptions> options);

  GameObject* Spawn(std::string_view templateName, Vec2 position, float rotation = 0);
  GameObject* SpawnLocal(std::string_view templateName, Vec2 localPosition, float localRotation, GameObject* parent);
  void DeSpawn(GameObject* object);
  void DeActiveAll();

  const std::string& Name() const;
  size_t TotalCount() const;
  size_t ActiveCount() const;
  int CreatedOnDemand() const;

  std::vector<PoolOptions> _PoolOptions;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  PoolOptions* Entry(std::string_view templateName);
};
