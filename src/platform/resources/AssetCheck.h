#pragma once
// Whether an assets folder is whole before anything is loaded from it: the build writes the list
// of its files (manifest.txt, one path a line) and every file listed must be there and readable.
#include <string>

class AssetCheck {
 public:
  static constexpr const char* ListFileName = "manifest.txt";
  // How many problems a report names before it only counts the rest.
  static constexpr int NamedProblems = 3;

  // Empty when the folder is whole, else what is wrong with it ("data/Levels.json is missing").
  static std::string Problems(const std::string& root);
};
