#pragma once
// One bounded libcurl transfer, run synchronously on the calling (worker) thread. Only the
// schemes a caller allows are spoken, redirects included, so a document from outside can never
// make the game read a local file or talk plain http unless asked to.
#include <atomic>
#include <string>

#include "platform/remote/HttpResponse.h"

class HttpRequest {
 public:
  std::string url;
  std::string postBody;  // non-empty: POST with this body
  std::string contentType = "application/json";
  bool allowHttp = false;  // plain http (tests against a loopback server)
  bool allowFile = false;  // file:// URLs
  size_t maxBytes = 256 * 1024;
  long timeoutMilliseconds = 10'000;
  const std::atomic<bool>* cancelled = nullptr;  // set to abort a transfer in flight

  // Whether the URL's scheme is one this request may speak.
  bool IsAllowed() const;
  HttpResponse Perform() const;
};
