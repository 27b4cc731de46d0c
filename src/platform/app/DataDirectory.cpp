/*
 * Finds or makes the data folder and proves that it can be written to by creating a small file
 * there. Prepare stops at the first step that fails and leaves the cause in `reason`.
 */
#include "platform/app/DataDirectory.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

std::string DefaultFolder(std::string& reason) {
  char* path = SDL_GetPrefPath("", "oxygrove");
  if (!path) {
    reason = std::string("the system has no folder for app data: ") + SDL_GetError();
    return "";
  }
  // SDL allocated the path, so it is copied before SDL_free. SDL ends it with a separator, which
  // the loop below drops while keeping a lone "/".
  std::string folder = path;
  SDL_free(path);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

bool DataDirectory::IsWritable(const std::string& folder, std::string& reason) {
  const std::filesystem::path probe = std::filesystem::path(folder) / ".oxygrove-write-check";
  {
    std::ofstream file(probe, std::ios::binary | std::ios::trunc);
    // The flush pushes the buffered bytes out, so a full disk fails here and not unnoticed at
    // close.
    if (!file || !(file << "ok") || !file.flush()) {
      reason = "cannot write to it (" + std::string(std::strerror(errno)) + ")";
      return false;
    }
  }
  std::error_code error;
  std::filesystem::remove(probe, error);
  return true;
}

bool DataDirectory::Prepare(const std::string& requested, std::string& folder, std::string& reason) {
  folder = requested.empty() ? DefaultFolder(reason) : requested;
  if (folder.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    reason = "cannot create it (" + error.message() + ")";
    return false;
  }
  if (!std::filesystem::is_directory(folder, error)) {
    reason = "it is not a folder";
    return false;
  }
  return IsWritable(folder, reason);
}
