#pragma once
// A real HTTP server on 127.0.0.1 for the tests of the HTTP paths: handlers by path, every
// request it got recorded, and a gate that holds replies back until a test opens it.
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vintor::testing {

struct SeenRequest {
  std::string method, path, body;
  httplib::Headers headers;
  std::size_t headerCount(const std::string& name) const { return headers.count(name); }
  std::string header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

class LocalHttpServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  LocalHttpServer() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LocalHttpServer() {
    open();
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void on(const std::string& path, Handler handler) {
    auto recorded = [this, handler](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard lock(mutex_);
        seen_.push_back({request.method, request.path, request.body, request.headers});
      }
      waitForGate();
      handler(request, response);
    };
    server_.Get(path, recorded);
    server_.Post(path, recorded);
  }
  // A path that answers with that status, body and content type.
  void serve(const std::string& path, int status, std::string body, std::string type = "application/octet-stream") {
    on(path, [status, body, type](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, type.c_str());
    });
  }

  std::vector<SeenRequest> seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  std::size_t count() const { return seen().size(); }

  // While closed, handlers wait before they answer.
  void close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  void open() {
    {
      std::lock_guard lock(mutex_);
      closed_ = false;
    }
    gate_.notify_all();
  }

 private:
  void waitForGate() {
    std::unique_lock lock(mutex_);
    gate_.wait(lock, [this] { return !closed_; });
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable gate_;
  bool closed_ = false;
  std::vector<SeenRequest> seen_;
};

}  // namespace vintor::testing
