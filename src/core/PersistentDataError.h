#pragma once
// A record document that cannot be read cleanly.
#include <stdexcept>

class PersistentDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
