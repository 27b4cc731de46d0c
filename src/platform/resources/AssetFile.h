#pragma once
// Reads asset files through SDL's file layer, never the file system directly: on a phone the
// assets are packed inside the app, and only SDL's file layer reads them there.
#include <optional>
#include <string>

class AssetFile {
 public:
  // The whole file, or nullopt when it cannot be opened.
  static std::optional<std::string> Read(const std::string& path);
  // Whether it is a file that can be read (a folder is not).
  static bool Readable(const std::string& path);
};
