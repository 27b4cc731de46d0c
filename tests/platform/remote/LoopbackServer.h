#pragma once
// A small HTTP/1.1 server (cpp-httplib) on 127.0.0.1 with a port the system picks, answering
// from its own threads for the length of a test. Routes map a path to an answer; any other path
// gets 404.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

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

  LoopbackServer();
  ~LoopbackServer();

  void Route(std::string path, Handler handler) { routes[std::move(path)] = std::move(handler); }
  void Start();
  void Stop();
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  // Requests seen so far, in order.
  std::vector<LoopbackRequest> Received();

 private:
  LoopbackResponse Answer(const LoopbackRequest& request);

  std::map<std::string, Handler> routes;
  std::unique_ptr<httplib::Server> server;
  int port = 0;
  std::thread listener;
  std::mutex receivedMutex;
  std::vector<LoopbackRequest> received;
};
