#pragma once
// Scenes by name ("Start", "GameScene"): a scene is a builder function that creates its root
// objects. Loading destroys every root not marked to survive, then builds the new scene; asked
// inside a frame it happens at the end of that frame.
#include <functional>
#include <string>
#include <vector>

class GameObject;

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(std::string name, Builder build);
  static bool IsRegistered(const std::string& name);
  // Unknown names are logged and ignored.
  static void LoadScene(const std::string& name);
  static const std::string& ActiveSceneName();
  // Roots in creation order: surviving ones first, then the active scene's.
  static std::vector<GameObject*> Roots();

 private:
  friend class Engine;
  // Runs a load asked for during the frame (end of frame).
  static void LoadPending();
  // Forgets every scene, the active name and any pending load.
  static void Clear();
};
