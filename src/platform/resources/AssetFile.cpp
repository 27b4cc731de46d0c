/*
 * Each call opens, uses and closes its own SDL stream, and a failed open comes back as nullopt or
 * false.
 */
#include "platform/resources/AssetFile.h"

#include <SDL_rwops.h>

std::optional<std::string> AssetFile::Read(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string text;
  char buffer[16384];
  size_t count = 0;
  while ((count = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0) text.append(buffer, count);
  SDL_RWclose(file);
  return text;
}

bool AssetFile::Readable(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return false;
  // A folder opens too, but yields nothing of the size it claims.
  const Sint64 size = SDL_RWsize(file);
  char first = 0;
  // An empty file counts as readable; otherwise one byte must really arrive, and a negative size
  // (unknown) means no.
  const bool readable = size == 0 || (size > 0 && SDL_RWread(file, &first, 1, 1) == 1);
  SDL_RWclose(file);
  return readable;
}
