#pragma once
// A scene component of which one instance lives for the whole run. The first T created becomes
// Instance, its object survives scene loads and InitInAwake runs; a later T destroys its own
// object at once. Derived classes put their creation work in InitInAwake.
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

template <class T>
class Singleton : public Component {
 public:
  static inline T* Instance = nullptr;

 protected:
  virtual void InitInAwake() {}

  void Awake() final {
    T* self = static_cast<T*>(this);
    if (Instance == nullptr) {
      Instance = self;
      if (Owner().Parent() == nullptr) Owner().DontDestroyOnLoad();
      InitInAwake();
    } else if (Instance != self) {
      GameObject::Destroy(&Owner());
    }
  }

  // Derived classes that override OnDestroy call this one.
  void OnDestroy() override {
    if (Instance == static_cast<T*>(this)) Instance = nullptr;
  }
};
