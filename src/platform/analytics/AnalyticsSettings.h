#pragma once
#include <string>

// Where analytics events go.
struct AnalyticsSettings {
  std::string filePath;    // JSON lines, appended; empty: memory only
  std::string uploadUrl;   // optional: each event is also POSTed here as JSON
  bool allowHttp = false;  // plain http upload, for tests against a loopback server
  long timeoutMilliseconds = 5'000;
};
