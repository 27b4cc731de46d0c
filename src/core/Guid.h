#pragma once
// Random identifiers in the GUID text form (version 4), for asset entries that ship without an id.
#include <string>

class Guid {
 public:
  static std::string NewV4();
};
