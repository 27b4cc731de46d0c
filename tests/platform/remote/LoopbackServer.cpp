#include "platform/remote/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {
std::string StatusText(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
  }
}

bool ReadRequest(int client, LoopbackRequest& request) {
  std::string data;
  char buffer[4096];
  size_t headerEnd;
  while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
    ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    data.append(buffer, static_cast<size_t>(n));
  }
  size_t firstSpace = data.find(' ');
  size_t secondSpace = data.find(' ', firstSpace + 1);
  if (firstSpace == std::string::npos || secondSpace == std::string::npos) return false;
  request.method = data.substr(0, firstSpace);
  request.path = data.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  size_t length = 0;
  std::string headers = data.substr(0, headerEnd);
  for (const char* name : {"Content-Length: ", "content-length: "})
    if (size_t at = headers.find(name); at != std::string::npos)
      length = std::strtoul(headers.c_str() + at + 16, nullptr, 10);
  std::string body = data.substr(headerEnd + 4);
  while (body.size() < length) {
    ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    body.append(buffer, static_cast<size_t>(n));
  }
  request.body = body;
  return true;
}
}  // namespace

void LoopbackServer::Start() {
  listener = socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  port = ntohs(address.sin_port);
  listen(listener, 16);
  running = true;
  acceptor = std::thread([this] {
    while (running) {
      pollfd waiting{listener, POLLIN, 0};
      if (poll(&waiting, 1, 50) <= 0) continue;
      int client = accept(listener, nullptr, nullptr);
      if (client < 0) continue;
      serving++;
      std::thread([this, client] {
        Serve(client);
        serving--;
      }).detach();
    }
  });
}

void LoopbackServer::Serve(int client) {
  LoopbackRequest request;
  if (ReadRequest(client, request)) {
    {
      std::lock_guard lock(receivedMutex);
      received.push_back(request);
    }
    LoopbackResponse response;
    auto route = routes.find(request.path);
    if (route == routes.end()) {
      response.status = 404;
      response.body = "not found";
    } else {
      response = route->second(request);
    }
    if (response.delayMilliseconds > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(response.delayMilliseconds));
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + StatusText(response.status) + "\r\n" +
                       "Content-Type: " + response.contentType + "\r\n" +
                       "Content-Length: " + std::to_string(response.body.size()) + "\r\n" +
                       (response.location.empty() ? "" : "Location: " + response.location + "\r\n") +
                       "Connection: close\r\n\r\n";
    std::string all = head + response.body;
    send(client, all.data(), all.size(), MSG_NOSIGNAL);
  }
  close(client);
}

void LoopbackServer::Stop() {
  if (!running.exchange(false)) return;
  if (acceptor.joinable()) acceptor.join();
  while (serving > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  close(listener);
  listener = -1;
}

std::vector<LoopbackRequest> LoopbackServer::Received() {
  std::lock_guard lock(receivedMutex);
  return received;
}
