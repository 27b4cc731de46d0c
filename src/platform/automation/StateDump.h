#pragma once
// The state a script can dump and check: each part of the game registers its own section.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class StateDump {
 public:
  // A later registration under the same key replaces the earlier one.
  static void Register(std::string key, std::function<nlohmann::json()> section);
  static void Unregister(const std::string& key);
  static bool IsRegistered(const std::string& key);
  // One object with every registered section under its key.
  static nlohmann::json Build();
  static void Clear();  // tests
};
