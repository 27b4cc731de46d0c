#pragma once
// Shared helpers for scene tests: a clean engine per test and a component that records its calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

inline std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

// Records "tag:Event" for every engine call it receives.
class Probe : public Component {
 public:
  explicit Probe(std::string tag = "probe") : tag(std::move(tag)) {}
  std::string tag;
  int updates = 0;

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override {
    ++updates;
    Record("Update");
  }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Record("Quit"); }

 private:
  void Record(const char* event) { CallLog().push_back(tag + ":" + event); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Instance().Reset();
    CallLog().clear();
  }
  void TearDown() override {
    Engine::Instance().Reset();
    CallLog().clear();
  }
  static void Frames(int count, float delta = 1.0f / 60) {
    for (int i = 0; i < count; ++i) Engine::Instance().Step(delta);
  }
  // The recorded calls of one tag, without the tag.
  static std::vector<std::string> CallsOf(const std::string& tag) {
    std::vector<std::string> calls;
    for (auto& entry : CallLog())
      if (entry.rfind(tag + ":", 0) == 0) calls.push_back(entry.substr(tag.size() + 1));
    return calls;
  }
};
