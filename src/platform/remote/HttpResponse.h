#pragma once
// What one transfer brought back.
#include <string>

struct HttpResponse {
  bool ok = false;  // transfer done and, for http(s), a 2xx status
  long status = 0;  // http status; 0 for file URLs and failed transfers
  std::string body;
  std::string error;  // why it failed
};
