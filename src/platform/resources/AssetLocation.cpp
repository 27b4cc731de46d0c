/*
 * Builds an ordered list of possible assets folders from the binary's own folder and picks the
 * first that is a directory. Nothing is kept between calls, so each search looks at the disk
 * again.
 */
#include "platform/resources/AssetLocation.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <filesystem>

// Both come from the build (cmake/Install.cmake); these defaults keep other builds compiling.
#ifndef OXYGROVE_INSTALLED_ASSETS
#define OXYGROVE_INSTALLED_ASSETS "../share/oxygrove"
#endif
#ifndef OXYGROVE_BUILD_ASSETS
#define OXYGROVE_BUILD_ASSETS OXYGROVE_SOURCE_ASSETS
#endif

namespace fs = std::filesystem;

std::vector<std::string> AssetLocation::Candidates(const std::string& binaryFolder) {
  std::vector<std::string> candidates;
  if (!binaryFolder.empty()) {
    const fs::path folder(binaryFolder);
    // The installed path is relative to the binary: "/opt/bin/" with "../share/oxygrove" becomes
    // "/opt/share/oxygrove".
    candidates.push_back((folder / OXYGROVE_INSTALLED_ASSETS).lexically_normal().string());
    candidates.push_back((folder / "assets").lexically_normal().string());
  }
  // Added even when the binary's folder is unknown, so the list is never empty; Find relies on
  // that when it calls back().
  candidates.push_back(fs::path(OXYGROVE_BUILD_ASSETS).lexically_normal().string());
  // A folder path without its trailing separator reads better in messages.
  for (std::string& candidate : candidates)
    while (candidate.size() > 1 && candidate.back() == '/') candidate.pop_back();
  return candidates;
}

std::string AssetLocation::FirstExisting(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    // With an error code, a folder that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    if (fs::is_directory(candidate, error)) return candidate;
  }
  return {};
}

std::vector<std::string> AssetLocation::ForThisBinary() {
  std::string binaryFolder;
  // SDL hands over this string, so it is freed here once copied.
  if (char* base = SDL_GetBasePath()) {
    binaryFolder = base;
    SDL_free(base);
  }
  return Candidates(binaryFolder);
}

std::string AssetLocation::Find() {
  const std::vector<std::string> candidates = ForThisBinary();
  std::string found = FirstExisting(candidates);
  return found.empty() ? candidates.back() : found;
}
