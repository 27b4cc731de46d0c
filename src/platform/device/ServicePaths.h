#pragma once
// Where the service backends keep their files (analytics.jsonl, notifications.json). The app
// sets the data directory once at start-up, before any service starts.
#include <string>

class ServicePaths {
 public:
  static void SetDataDir(std::string directory);
  // Empty until set: backends then keep their state in memory only.
  static const std::string& DataDir();
  // DataDir()/fileName, or "" while no data directory is set.
  static std::string File(const std::string& fileName);

 private:
  static std::string& Storage();
};
