/*
 * Holds the registered section functions by key and calls them all to assemble one JSON object.
 * Nothing is cached between calls, so each Build runs every section again.
 */
#include "platform/automation/StateDump.h"

#include <map>

#include "platform/log/Log.h"

namespace {
std::map<std::string, std::function<nlohmann::json()>>& Sections() {
  static std::map<std::string, std::function<nlohmann::json()>> sections;
  return sections;
}
}  // namespace

void StateDump::Register(std::string key, std::function<nlohmann::json()> section) {
  Sections()[std::move(key)] = std::move(section);
}

void StateDump::Unregister(const std::string& key) { Sections().erase(key); }

bool StateDump::IsRegistered(const std::string& key) { return Sections().count(key) > 0; }

nlohmann::json StateDump::Build() {
  // Starting from an object makes a dump without sections {} rather than null.
  nlohmann::json state = nlohmann::json::object();
  // A copy: a section may register or unregister others while it runs.
  const auto sections = Sections();
  for (const auto& [key, section] : sections) {
    try {
      state[key] = section();
    } catch (const std::exception& error) {
      Log::Error("StateDump: section '{}' failed: {}", key, error.what());
      // A section that throws keeps its key with a null value, and the remaining sections are
      // still built.
      state[key] = nullptr;
    }
  }
  return state;
}

void StateDump::Clear() { Sections().clear(); }
