#pragma once
// The folder that holds the save, the log and the game's other files.
#include <string>

class DataDirectory {
 public:
  // `requested` when given (created with its parents when missing), else SDL's pref path for
  // "oxygrove". Fails with a reason when the folder cannot be made or written to.
  static bool Prepare(const std::string& requested, std::string& folder, std::string& reason);

  // Whether a file can be created in `folder` (it is made and removed again).
  static bool IsWritable(const std::string& folder, std::string& reason);
};
