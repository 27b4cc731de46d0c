/*
 * Holds the one data directory and builds file paths under it.
 */
#include "platform/device/ServicePaths.h"

#include <filesystem>

std::string& ServicePaths::Storage() {
  static std::string directory;
  return directory;
}

void ServicePaths::SetDataDir(std::string directory) { Storage() = std::move(directory); }

const std::string& ServicePaths::DataDir() { return Storage(); }

std::string ServicePaths::File(const std::string& fileName) {
  // Without this, joining to an empty directory would give a path relative to the current one.
  if (Storage().empty()) return "";
  return (std::filesystem::path(Storage()) / fileName).string();
}
