/*
 * Runs one blocking transfer through libcurl and returns its body, status and error. The URL's
 * scheme is checked before curl starts, and curl is given the same limits for the request and its
 * redirects. During the transfer curl calls Write for arriving data and Progress for cancellation,
 * both working on a Transfer that lives on Perform's stack.
 */
#include "platform/remote/HttpRequest.h"

#include <curl/curl.h>

#include <mutex>

namespace {
// Requests starting together on several threads wait here until the one global setup is done.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

struct Transfer {
  std::string* body;
  size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  // With a limit of 100 and 90 bytes held, a block of 20 is refused whole; one of 10 still fits.
  if (transfer->body->size() + bytes > transfer->maxBytes) {
    transfer->tooLarge = true;
    return 0;  // aborts the transfer
  }
  transfer->body->append(data, bytes);
  return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  // A nonzero result makes curl abort; without a flag the transfer cannot be cancelled.
  return transfer->cancelled && transfer->cancelled->load() ? 1 : 0;
}

std::string Schemes(bool allowHttp, bool allowFile) {
  std::string schemes = "https";
  if (allowHttp) schemes += ",http";
  if (allowFile) schemes += ",file";
  return schemes;
}
}  // namespace

bool HttpRequest::IsAllowed() const {
  if (StartsWith(url, "https://")) return true;
  if (StartsWith(url, "http://")) return allowHttp;
  if (StartsWith(url, "file://")) return allowFile;
  return false;
}

HttpResponse HttpRequest::Perform() const {
  HttpResponse response;
  if (!IsAllowed()) {
    response.error = "URL scheme not allowed";
    return response;
  }
  InitCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "could not start a transfer";
    return response;
  }
  Transfer transfer{&response.body, maxBytes, false, cancelled};
  std::string protocols = Schemes(allowHttp, allowFile);
  std::string redirectProtocols = Schemes(allowHttp, false);  // never from the network to a file
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols.c_str());
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols.c_str());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  // Keeps curl from using signals for timeouts, which matters when requests run on several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMilliseconds);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMilliseconds);
  // Refuses a too large answer by its announced length; Write catches those that announce none.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  // Curl calls Progress only when this is off.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_slist* headers = nullptr;
  if (!postBody.empty()) {
    headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Curl keeps the pointer without copying, so postBody must stay unchanged until the transfer
    // ends. The size lets it carry zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody.size()));
  }

  CURLcode result = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  if (result != CURLE_OK) {
    response.error = transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED
                         ? "answer larger than " + std::to_string(maxBytes) + " bytes"
                         : curl_easy_strerror(result);
    // Drops what arrived before the failure, so no partial body is returned.
    response.body.clear();
  } else if (StartsWith(url, "file://") || (response.status >= 200 && response.status < 300)) {
    // A file has no HTTP status, so curl's own success is enough for it.
    response.ok = true;
  } else {
    response.error = "http status " + std::to_string(response.status);
  }
  // Freed only after the transfer, which still uses the list; null is accepted when nothing was
  // posted.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}
