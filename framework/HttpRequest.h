#pragma once
// One HTTP or HTTPS request: sent once, carried out by libcurl's multi interface on the
// network thread of its own (never on the engine's worker pool, so transfers that hang
// cannot starve it), and read on the main thread once it has finished. The app's lowest HTTP
// layer; the utility library's GET and POST routines, the REST pipeline and the downloaders
// are built on it.
//
// Guarantees:
// - A finished request is done whatever happened, and finishes exactly once. Its error is
//   empty when a reply came with a status below 400; for a status of 400 or more it is the
//   reply's status line ("HTTP/1.1 404 Not Found"); for no reply (no connection, a broken or
//   cut-off body, TLS failure, a time-out, a body past its cap, a refused redirect) it is a
//   text that says so, and the status is 0.
// - No transfer waits for ever: a connection not made within the connect time-out, a reply
//   slower than the low-speed limit for the low-speed time, and any transfer longer than the
//   kill guard all end with an error (HttpSettings).
// - Only http and https are spoken; redirects are followed (up to 32), but never from https
//   to http; certificates are verified (against the settings' authority when one is given).
// - The body is kept whole, as bytes, up to the request's cap (the settings' default unless
//   the caller sets what it expects); a bigger body is refused with an error naming the cap.
// - The reply's headers are kept by name (read ignoring case), the last status line under
//   "STATUS".
// - Destroying a request that is still in flight cancels it: the network thread drops the
//   transfer at once and nothing reaches the main thread.
// Main thread: make, send, read and destroy it there; finished() turns true in the engine's
// main-thread-queue phase. ConfigureHttp: any thread; it applies to transfers sent after it.
//
//   HttpRequest request("GET", url);
//   request.setMaxBodyBytes(2 << 20);  // a picture
//   co_await request.send();
//   if (request.succeeded()) use(request.data());
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Routine.h"

namespace vintor {

struct HttpSettings {
  long connectTimeoutSeconds = 15;
  // A transfer that moves fewer bytes a second than this for lowSpeedSeconds is ended: a
  // server that accepts and never answers ends here.
  long lowSpeedBytesPerSecond = 1;
  long lowSpeedSeconds = 30;
  // The kill guard: the longest any transfer may take, however it trickles. Long enough for a
  // game's bundle over a slow line; a stalled transfer ends earlier, at the low-speed limit.
  long maxTransferSeconds = 900;
  // The body cap of a request whose caller sets none.
  std::size_t maxBodyBytes = std::size_t{64} << 20;
  // PEM of the authority that HTTPS servers must be signed by; empty: the system's store.
  std::string caCertPem;
};
void ConfigureHttp(HttpSettings settings);
HttpSettings HttpSettingsInUse();

struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

using HttpHeaders = std::map<std::string, std::string, CaseInsensitiveLess>;

class HttpRequest {
 public:
  // GET, HEAD (headers only), or POST with a body.
  HttpRequest(std::string method, std::string url);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& method() const { return method_; }
  const std::string& url() const { return url_; }

  // Before send(). A header set twice keeps the last value.
  void setRequestHeader(std::string name, std::string value);
  void setBody(std::string bytes) { body_ = std::move(bytes); }
  // The largest body the caller expects (a picture, a document); 0 keeps the settings' cap.
  void setMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }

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
  std::size_t maxBodyBytes_ = 0;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::shared_ptr<Transfer> transfer_;
};

}  // namespace vintor
