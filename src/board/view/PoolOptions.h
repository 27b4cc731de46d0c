#pragma once
// One entry of a pool: instances of one template, idle ones waiting under the pool's object.
#include <functional>
#include <string>
#include <vector>
#include "platform/math/Vec2.h"
#include "platform/scene/Handle.h"

class GameObject;

class PoolOptions {
 public:
  // Builds one instance of the template under a parent (a registered template or a builder).
  using Builder = std::function<GameObject*(GameObject* parent)>;

  PoolOptions(std::string templateName, Builder build, int count = 1)
      : templateName(std::move(templateName)), build(std::move(build)), count(count) {}

  // Creates `count` idle instances under `parent`.
  void Init(GameObject* parent);
  // An idle instance (or a new one) at a world position and rotation, activated.
  GameObject* Active(Vec2 position, float rotation);
  // The same, placed under `parent` at a local position with scale 1.
  GameObject* ActiveLocal(Vec2 localPosition, float localRotation, GameObject* parent);
  // Takes an instance back: under the container, inactive, idle. False when not handed out.
  bool Deactive(GameObject* object);
  void DeactiveAll();
  bool IsActive(const GameObject* object) const;

  const std::string& TemplateName() const { return templateName; }
  size_t ActiveCount() const { return active.size(); }
  size_t InactiveCount() const { return inactive.size(); }
  // Every instance ever made by this entry.
  size_t TotalCount() const { return active.size() + inactive.size(); }
  // Instances made after Init because the entry was empty when asked.
  int CreatedOnDemand() const { return createdOnDemand; }

  std::vector<Handle<GameObject>> active;
  std::vector<Handle<GameObject>> inactive;
  std::string templateName;
  Builder build;
  int count = 1;
  Handle<GameObject> _Container;

 private:
  GameObject* Take();
  GameObject* Make();
  int createdOnDemand = 0;
};
