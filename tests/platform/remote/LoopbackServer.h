#pragma once
// A small HTTP/1.1 server on 127.0.0.1 with a port the system picks, answering one request per
// connection from its own thread, for the length of a test. Routes map a path to an answer.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct LoopbackRequest {
  std::string method;
  std::string path;
  std::string body;
};

struct LoopbackResponse {
  LoopbackResponse(int status = 200, std::string body = "", std::string contentType = "application/json",
                   std::string location = "", int delayMilliseconds = 0)
      : status(status), body(std::move(body)), contentType(std::move(contentType)), location(std::move(location)),
        delayMilliseconds(delayMilliseconds) {}
  int status;
  std::string body;
  std::string contentType;
  std::string location;   // set: a redirect
  int delayMilliseconds;  // the answer waits this long
};

class LoopbackServer {
 public:
  using Handler = std::function<LoopbackResponse(const LoopbackRequest&)>;

  LoopbackServer() = default;
  ~LoopbackServer() { Stop(); }

  void Route(std::string path, Handler handler) { routes[std::move(path)] = std::move(handler); }
  void Start();
  void Stop();
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  // Requests seen so far, in order.
  std::vector<LoopbackRequest> Received();

 private:
  void Serve(int client);

  std::map<std::string, Handler> routes;
  std::atomic<bool> running{false};
  std::atomic<int> serving{0};  // connections being answered; Stop waits for them
  int listener = -1;
  int port = 0;
  std::thread acceptor;
  std::mutex receivedMutex;
  std::vector<LoopbackRequest> received;
};
