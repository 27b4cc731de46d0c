#pragma once
#include <string>

// How the remote configuration document is fetched.
struct RemoteConfigSettings {
  std::string url;              // https:// or file://; http:// only with allowHttp
  bool allowHttp = false;       // plain http, for tests against a loopback server
  size_t maxBytes = 64 * 1024;  // larger answers fail
  long timeoutMilliseconds = 10'000;
  // A fetch from the network sooner than this after the last successful one is throttled,
  // as the real service does.
  double minimumFetchIntervalSeconds = 60;
};
