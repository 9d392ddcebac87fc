#pragma once
// A small HTTP server on 127.0.0.1 for tests of the plain-HTTP endpoints: it answers every
// GET of one path with the status and body the test sets, and keeps what it was asked.
//
//   LocalHttpServer http("/access_token");
//   http.Answer(200, "token-1");
//   std::string base = http.BaseUrl();   // "http://127.0.0.1:<port>"
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quenbrook::testing {

struct HttpAsked {
  std::string target;  // path and query as sent
  std::multimap<std::string, std::string> params;  // decoded
};

class LocalHttpServer {
 public:
  explicit LocalHttpServer(const std::string& path) {
    server_.Get(path, [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      asked_.push_back({request.target, {request.params.begin(), request.params.end()}});
      response.status = status_;
      response.set_content(body_, "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalHttpServer() {
    server_.stop();
    thread_.join();
  }

  void Answer(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  std::vector<HttpAsked> Asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  int status_ = 200;
  std::string body_;
  std::vector<HttpAsked> asked_;
};

}  // namespace quenbrook::testing
