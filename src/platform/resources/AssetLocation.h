#pragma once
// Where the assets are, found from the running binary's own folder so the game runs from anywhere:
//   <binary's folder>/<installed path>   an installed game: P/bin/oxygrove reads P/share/oxygrove
//   <binary's folder>/assets             the build folder's binary
//   the build tree's assets              another binary of the build (tests, benchmarks)
#include <string>
#include <vector>

class AssetLocation {
 public:
  // The folders to try, in order, for a binary in `binaryFolder` (empty when it is not known).
  static std::vector<std::string> Candidates(const std::string& binaryFolder);
  // The first of `candidates` that is a folder, or empty.
  static std::string FirstExisting(const std::vector<std::string>& candidates);
  // The candidates for the running binary.
  static std::vector<std::string> ForThisBinary();
  // FirstExisting(ForThisBinary()), or the last candidate when none exists (so that what fails
  // to load names the build tree's folder).
  static std::string Find();
};
