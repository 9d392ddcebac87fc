#pragma once
// One HTTP or HTTPS request: sent once, carried out on the engine's worker pool through
// libcurl, and read on the main thread once it has finished. The app's lowest HTTP layer;
// the utility library's GET and POST routines, the REST pipeline and the downloaders are
// built on it.
//
// Guarantees:
// - A finished request is done whatever happened. Its error is empty when a reply came with
//   a status below 400; for a status of 400 or more it is the reply's status line ("HTTP/1.1
//   404 Not Found"); for no reply (no connection, a broken or cut-off body, TLS failure) it
//   is the transport's own text, and the status is 0. Redirects are followed (up to 32).
// - Only http and https are spoken, redirects included; certificates are verified.
// - The reply's headers are kept by name (read ignoring case), the last status line under
//   "STATUS"; the body is kept whole, as bytes.
// - Destroying a request that is still in flight cancels it: the worker stops the transfer
//   at its next progress check (within about a second) and nothing reaches the main thread.
// Main thread: make, send, read and destroy it there; finished() turns true in the engine's
// main-thread-queue phase.
//
//   HttpRequest request("GET", url);
//   co_await request.send();
//   if (request.succeeded()) use(request.data());
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Routine.h"

namespace vintor {

struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

using HttpHeaders = std::map<std::string, std::string, CaseInsensitiveLess>;

class HttpRequest {
 public:
  // GET, or POST with a body.
  HttpRequest(std::string method, std::string url);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& method() const { return method_; }
  const std::string& url() const { return url_; }

  // Before send(). A header set twice keeps the last value.
  void setRequestHeader(std::string name, std::string value);
  void setBody(std::string bytes) { body_ = std::move(bytes); }

  // Starts the transfer and gives the wait that ends once it has finished, or, when given,
  // once `giveUpWhen` answers true (asked each frame: a job's kill flag, say); the request
  // is then still in flight until it is destroyed. Sends once: a second call only gives
  // the wait.
  engine::Wait send(std::function<bool()> giveUpWhen = nullptr);

  bool isDone() const;
  // Done, without an error, with a 2xx status: the reply's body is whole and is the answer.
  bool succeeded() const;
  const std::string& error() const;
  long responseCode() const;
  const HttpHeaders& responseHeaders() const;
  // "" for a header the reply did not have.
  std::string responseHeader(std::string_view name) const;
  const std::string& data() const;
  const std::string& text() const { return data(); }

  struct Transfer;

 private:
  std::string method_, url_, body_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::shared_ptr<Transfer> transfer_;
};

}  // namespace vintor
