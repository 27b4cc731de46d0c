#pragma once
// Editor assets and templates by resource path.
//   LoadJson("TreeResource")           -> <root>/data/TreeResource.json
//   LoadJson("GameConfig/GameConfig")  -> <root>/data/GameConfig/GameConfig.json
// Templates are builder functions registered under their path ("Popups/SettingsPopup") by the
// code of the screen they belong to; Instantiate builds the object tree under a parent.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class GameObject;

class Resources {
 public:
  using JsonCallback = std::function<void(std::optional<nlohmann::json>)>;
  using TemplateBuilder = std::function<GameObject*(GameObject* parent)>;

  // The folder holding data/, art/, audio/ and fonts/. Until set: the one AssetLocation finds.
  static void SetRoot(std::string assetsRoot);
  static const std::string& Root();

  // Parsed JSON, or nullopt with a logged error when the file is missing or malformed. A path
  // that leaves the data folder ("..", absolute) is refused the same way.
  static std::optional<nlohmann::json> LoadJson(const std::string& path);
  // The same, delivered in a later frame through the main-thread queue.
  static void LoadJsonAsync(const std::string& path, JsonCallback done);

  static void RegisterTemplate(std::string path, TemplateBuilder build);
  static bool HasTemplate(const std::string& path);
  // The built root, or null with a logged error for an unknown path.
  static GameObject* Instantiate(const std::string& path, GameObject* parent);

  // Files of the other asset kinds: <root>/art/<name>.svg, <root>/audio/<name>.ogg|.wav,
  // <root>/fonts/<name>.ttf. Empty when absent.
  static std::string ArtPath(const std::string& name);
  static std::string AudioPath(const std::string& name);
  static std::string FontPath(const std::string& name);
};
