/*
 * Turns resource names into files below one root folder and keeps the registry of template
 * builders. A name is checked as text before it is joined to the root; data files are then read
 * and parsed, while art, audio and fonts are only located. The root and the registry are shared by
 * all callers, and the root is looked up on first use if none was set. Parsed JSON is not kept, so
 * each load reads its file again.
 */
#include "platform/resources/Resources.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <utility>

#include "platform/log/Log.h"
#include "platform/resources/AssetFile.h"
#include "platform/resources/AssetLocation.h"
#include "platform/scene/MainThreadQueue.h"

namespace fs = std::filesystem;

namespace {

std::string& RootSetting() {
  static std::string root;
  return root;
}

// Created on the first call, so a registration made during static initialisation already finds a
// map.
std::map<std::string, Resources::TemplateBuilder, std::less<>>& Templates() {
  static std::map<std::string, Resources::TemplateBuilder, std::less<>> templates;
  return templates;
}

// A resource path names a file inside its folder: relative, without a way out through "..".
bool StaysInside(const std::string& path) {
  // A zero byte would end the C string given to SDL early, and a backslash is a separator on
  // Windows but an ordinary character elsewhere.
  if (path.empty() || path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
  // Normalising settles inner steps first: "a/../b" becomes "b" and passes, while "a/../../b"
  // becomes "../b" and is refused.
  fs::path normal = fs::path(path).lexically_normal();
  // Joining a path that has its own root would discard the folder in front of it. On Windows "C:x"
  // has a root name without being absolute, hence the separate tests.
  if (normal.is_absolute() || normal.has_root_name() || normal.has_root_directory()) return false;
  // "a/.." comes down to ".", the folder itself rather than a file in it.
  if (normal.empty() || normal == ".") return false;
  // In a normalised relative path any ".." left over stands at the front, so the first element
  // decides.
  return *normal.begin() != "..";
}

// <root>/<folder>/<name><extension> for the first extension whose file exists, else empty.
std::string ExistingFile(const char* folder, const std::string& name, std::initializer_list<const char*> extensions) {
  if (!StaysInside(name)) {
    Log::Error("Resources: refused {} name '{}': it leaves the {} folder", folder, name, folder);
    return {};
  }
  for (const char* extension : extensions) {
    // The extension is added as text, so "icon.small" becomes "icon.small.svg" and keeps its own
    // dot.
    const std::string file = (fs::path(Resources::Root()) / folder / (name + extension)).string();
    if (AssetFile::Readable(file)) return file;
  }
  return {};
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, const fs::path& file) {
  // Only a failed open counts as missing; an empty file gives an empty text, which the parser
  // rejects as malformed.
  const std::optional<std::string> text = AssetFile::Read(file.string());
  if (!text) {
    Log::Error("Resources: missing data asset '{}' ({})", path, file.string());
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& error) {
    Log::Error("Resources: malformed data asset '{}': {}", path, error.what());
    return std::nullopt;
  }
}

// The file a data path names, or empty (with a logged error) when the path leaves data/.
std::optional<fs::path> DataFile(const std::string& path) {
  if (!StaysInside(path)) {
    Log::Error("Resources: refused data path '{}': it leaves the data folder", path);
    return std::nullopt;
  }
  return fs::path(Resources::Root()) / "data" / (path + ".json");
}

}  // namespace

void Resources::SetRoot(std::string assetsRoot) { RootSetting() = std::move(assetsRoot); }

const std::string& Resources::Root() {
  std::string& root = RootSetting();
  // Empty stands for "not set", so SetRoot("") makes the next call search again. The folder found
  // is stored for later calls.
  if (root.empty()) root = AssetLocation::Find();
  return root;
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
  auto file = DataFile(path);
  if (!file) return std::nullopt;
  return ReadJsonFile(path, *file);
}

void Resources::LoadJsonAsync(const std::string& path, JsonCallback done) {
  // Read now, deliver later: the caller always sees the answer in a later drain of the queue,
  // never inside this call, whatever the outcome.
  std::optional<nlohmann::json> result = LoadJson(path);
  // The lambda is mutable because it moves the result out to the callback, which it can therefore
  // do only once.
  MainThreadQueue::Post([done = std::move(done), result = std::move(result)]() mutable {
    if (done) done(std::move(result));
  });
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder build) {
  if (!build) {
    Log::Error("Resources: template '{}' registered without a builder", path);
    return;
  }
  auto& templates = Templates();
  if (templates.contains(path)) Log::Warning("Resources: template '{}' registered again; the new one wins", path);
  templates[std::move(path)] = std::move(build);
}

bool Resources::HasTemplate(const std::string& path) { return Templates().contains(path); }

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
  auto& templates = Templates();
  auto found = templates.find(path);
  if (found == templates.end()) {
    Log::Error("Resources: no template '{}'", path);
    return nullptr;
  }
  // A copy: the builder may register further templates while it runs.
  TemplateBuilder build = found->second;
  GameObject* built = build(parent);
  // A null from the builder is passed on, so callers must check the result even for a registered
  // path.
  if (!built) Log::Error("Resources: template '{}' built nothing", path);
  return built;
}

std::string Resources::ArtPath(const std::string& name) { return ExistingFile("art", name, {".svg"}); }

// Where both files exist, the .ogg one wins because it is tried first.
std::string Resources::AudioPath(const std::string& name) { return ExistingFile("audio", name, {".ogg", ".wav"}); }

std::string Resources::FontPath(const std::string& name) { return ExistingFile("fonts", name, {".ttf"}); }
