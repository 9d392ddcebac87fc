#pragma once
// The stand-in of the content host the app downloads game bundles, thumbnails and pictures
// from: HTTPS on loopback, serving the files of one folder read-only, the way a CDN does.
//
// - GET and HEAD; Content-Length; an ETag that is the quoted MD5 of the body (computed once
//   per file and kept until the file's size or time changes), and 304 for an If-None-Match
//   that names it; byte ranges (206; 416 for more than kMaxRanges, for overlapping ones and
//   for one that cannot be met). Files are streamed a block at a time, never read whole.
// - A GET or HEAD with a body is refused (400) and its connection closed; any other
//   method's body is cut off at kMaxRequestBodyBytes (413). A connection that sends nothing
//   for kReadTimeout is closed, one kept alive closes after kKeepAliveIdle idle and keeps at
//   most kKeepAliveRequests requests; kThreads serve them all.
// - 404 for anything that is not a regular file inside the folder: no "." or ".." segment
//   (encoded or not), no empty segment (so no absolute path), no backslash, and no symbolic
//   link that leads out. Files above kMaxFileBytes are not served.
// - Test controls, by request path (as decoded): hold the reply N seconds, fail with a
//   status, cut the body short after N bytes (the connection closes), serve other bytes,
//   and count requests.
//
//   devserver::ContentHost host({.root = devserver::shippedContentFolder(), .certificate = cert});
//   if (std::string error = host.start(); !error.empty()) { ... }
//   host.url("/jollivo/bundles/dicequest.bundle");   // "https://127.0.0.1:<port>/jollivo/..."
//
// start, stop and the destructor on the owning thread; the controls and counts from any
// thread. Requests run on the server's own threads.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "devserver/Certificates.h"

namespace httplib {
class Server;
}

namespace devserver {

struct ContentHostOptions {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: an ephemeral port, read it back with port()
  std::filesystem::path root;
  CertifiedKey certificate;  // the server certificate and its key, PEM
};

// The folder of bundles, thumbnails and pictures the repository ships.
std::filesystem::path shippedContentFolder();

// The file a request path names inside `root`, or none when it names nothing there (see
// the rules above).
std::optional<std::filesystem::path> resolveContentPath(const std::filesystem::path& root, const std::string& path);

class ContentHost {
 public:
  using Options = ContentHostOptions;
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
  static constexpr size_t kMaxRanges = 8;
  static constexpr size_t kMaxRequestBodyBytes = 64u << 10;
  static constexpr size_t kStreamBlockBytes = 64u << 10;
  static constexpr std::chrono::seconds kReadTimeout{5};
  static constexpr size_t kKeepAliveRequests = 100;
  static constexpr std::chrono::seconds kKeepAliveIdle{1};
  // Connections are served by this many threads, however many connect; an idle kept-alive
  // connection holds its thread for kKeepAliveIdle at most.
  static constexpr size_t kThreads = 16;
  // Distinct paths counted; requests for further paths are answered but not counted.
  static constexpr std::size_t kMaxCountedPaths = 4096;

  explicit ContentHost(Options options);
  ~ContentHost();
  ContentHost(const ContentHost&) = delete;
  ContentHost& operator=(const ContentHost&) = delete;

  // Binds and serves. Empty once serving, otherwise what stopped it.
  [[nodiscard]] std::string start();
  // Releases held replies and stops. Safe to call twice.
  void stop();

  int port() const { return port_; }
  // "https://<host>:<port>" followed by `path`.
  std::string url(const std::string& path = "") const;

  void holdReply(const std::string& path, std::chrono::milliseconds duration);
  void failPath(const std::string& path, int status);
  void cutShort(const std::string& path, std::size_t bytes);
  void serveWrongBytes(const std::string& path, std::string bytes);
  void clearControls();
  std::size_t requestCount(const std::string& path) const;
  std::size_t totalRequests() const;  // on every path counted

 private:
  struct Control {
    std::chrono::milliseconds hold{0};
    int failStatus = 0;
    std::optional<std::size_t> cutAfter;
    std::optional<std::string> wrongBytes;
  };
  // Counts the request and gives its controls; waits out a hold unless stopping.
  Control take(const std::string& path);
  struct Served {
    size_t size = 0;
    std::string etag;
  };
  // The size and tag of what a request for the file gets; none when it is not served.
  std::optional<Served> serve(const std::filesystem::path& file, const Control& control);
  struct Tag {
    size_t size = 0;
    std::filesystem::file_time_type changed;
    std::string etag;
  };

  Options options_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  std::map<std::string, Control> controls_;
  std::map<std::string, std::size_t> counts_;
  std::map<std::filesystem::path, Tag> tags_;  // at most kMaxCountedPaths
};

}  // namespace devserver
