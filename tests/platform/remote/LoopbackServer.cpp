/*
 * Answers real HTTP requests on the loopback interface through one catch-all handler shared by
 * GET, POST and PUT. Start binds a port and gives the accept loop to a thread; requests then pass
 * through Answer, which records them under a mutex before looking up their path.
 */
#include "platform/remote/LoopbackServer.h"

#include <httplib.h>

#include <chrono>

LoopbackServer::LoopbackServer() : server(std::make_unique<httplib::Server>()) {}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Start() {
  auto serve = [this](const httplib::Request& in, httplib::Response& out) {
    // The target still carries its query, so Received shows it although routing ignores it.
    const LoopbackResponse response = Answer({in.method, in.target, in.body});
    if (response.delayMilliseconds > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(response.delayMilliseconds));
    out.status = response.status;
    if (!response.location.empty()) out.set_header("Location", response.location);
    out.set_content(response.body, response.contentType.c_str());
  };
  server->Get(".*", serve);
  server->Post(".*", serve);
  server->Put(".*", serve);
  port = server->bind_to_any_port("127.0.0.1");
  listener = std::thread([this] { server->listen_after_bind(); });
  // The socket listens from the bind on; this only waits for the accepting thread.
  while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackServer::Stop() {
  // Makes a second Stop harmless, as when the destructor follows an explicit one.
  if (!listener.joinable()) return;
  // Stopping first ends the accept loop; joining before that would wait forever.
  server->stop();
  listener.join();
}

LoopbackResponse LoopbackServer::Answer(const LoopbackRequest& request) {
  {
    std::lock_guard lock(receivedMutex);
    received.push_back(request);
  }
  // The path without the query, as the routes name it.
  const auto route = routes.find(request.path.substr(0, request.path.find('?')));
  if (route == routes.end()) return {404, "not found", "text/plain"};
  return route->second(request);
}

std::vector<LoopbackRequest> LoopbackServer::Received() {
  std::lock_guard lock(receivedMutex);
  return received;
}
