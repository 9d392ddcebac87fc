#include "devserver/ContentHost.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <sstream>
#include <system_error>

#include "devserver/Files.h"

namespace devserver {

namespace fs = std::filesystem;

namespace {

std::string md5Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    text += hex[digest[i] >> 4];
    text += hex[digest[i] & 15];
  }
  return text;
}

std::string contentType(const fs::path& file) {
  static const std::map<std::string, std::string> types = {
      {".png", "image/png"},   {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"},
      {".webp", "image/webp"}, {".json", "application/json"}, {".txt", "text/plain"},
  };
  auto it = types.find(file.extension().string());
  return it == types.end() ? "application/octet-stream" : it->second;
}

// True when one of the listed entity tags (weak or strong, or "*") is `etag`.
bool namesTag(const std::string& ifNoneMatch, const std::string& etag) {
  std::stringstream list(ifNoneMatch);
  std::string tag;
  while (std::getline(list, tag, ',')) {
    tag.erase(0, tag.find_first_not_of(" \t"));
    tag.erase(tag.find_last_not_of(" \t") + 1);
    if (tag.starts_with("W/")) tag.erase(0, 2);
    if (tag == "*" || tag == etag) return true;
  }
  return false;
}

bool isInside(const fs::path& folder, const fs::path& file) {
  auto [end, _] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return end == folder.end();
}

template <typename T, void (*Free)(T*)>
struct Freed {
  void operator()(T* value) const { Free(value); }
};
using X509Ptr = std::unique_ptr<X509, Freed<X509, X509_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Freed<EVP_PKEY, EVP_PKEY_free>>;
using BioPtr = std::unique_ptr<BIO, Freed<BIO, BIO_free_all>>;

BioPtr memory(const std::string& pem) { return BioPtr(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()))); }

}  // namespace

fs::path shippedContentFolder() { return JOLLIVO_CONTENT_DIR; }

std::optional<fs::path> resolveContentPath(const fs::path& root, const std::string& path) {
  if (!path.starts_with("/") || path.size() < 2) return std::nullopt;
  fs::path relative;
  std::stringstream segments(path.substr(1));
  std::string segment;
  // getline drops a trailing empty segment: a path ending in "/" names a folder.
  if (path.back() == '/') return std::nullopt;
  while (std::getline(segments, segment, '/')) {
    if (segment.empty() || segment == "." || segment == ".." || segment.find_first_of(std::string("\\\0", 2)) != std::string::npos)
      return std::nullopt;
    relative /= segment;
  }
  std::error_code error;
  fs::path folder = fs::canonical(root, error);
  if (error) return std::nullopt;
  // Symbolic links are followed; where they lead must still be inside the folder.
  fs::path file = fs::canonical(folder / relative, error);
  if (error || !isInside(folder, file) || !fs::is_regular_file(file, error)) return std::nullopt;
  return file;
}

ContentHost::ContentHost(Options options) : options_(std::move(options)) {}

ContentHost::~ContentHost() { stop(); }

std::string ContentHost::url(const std::string& path) const {
  return "https://" + options_.host + ":" + std::to_string(port_) + path;
}

std::string ContentHost::start() {
  if (server_) return "the content host was already started";
  std::error_code error;
  if (!fs::is_directory(options_.root, error)) return "the content folder " + options_.root.string() + " does not exist";
  X509Ptr cert(PEM_read_bio_X509(memory(options_.certificate.certPem).get(), nullptr, nullptr, nullptr));
  KeyPtr key(PEM_read_bio_PrivateKey(memory(options_.certificate.keyPem).get(), nullptr, nullptr, nullptr));
  if (!cert || !key) return "the content host's certificate or key does not parse";
  auto server = std::make_unique<httplib::SSLServer>(cert.get(), key.get());
  if (!server->is_valid()) return "the content host could not set up TLS";

  server->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    Control control = take(request.path);
    if (control.failStatus) {
      response.status = control.failStatus;
      response.set_content("failed by the test", "text/plain");
      return;
    }
    std::optional<fs::path> file = resolveContentPath(options_.root, request.path);
    std::error_code error;
    if (!file || fs::file_size(*file, error) > kMaxFileBytes || error) {
      response.status = 404;
      response.set_content("not found", "text/plain");
      return;
    }
    std::optional<std::string> body = control.wrongBytes ? control.wrongBytes : readFile(*file);
    if (!body) {
      response.status = 404;
      response.set_content("not found", "text/plain");
      return;
    }
    const std::string etag = "\"" + md5Hex(*body) + "\"";
    response.set_header("ETag", etag);
    if (request.has_header("If-None-Match") && namesTag(request.get_header_value("If-None-Match"), etag)) {
      response.status = 304;
      return;
    }
    const std::string type = contentType(*file);
    if (!control.cutAfter) {
      response.set_content(*body, type.c_str());
      return;
    }
    // The whole length is promised and only part of it sent: the client sees a broken body.
    std::size_t sent = std::min(*control.cutAfter, body->size());
    response.set_header("Content-Length", std::to_string(body->size()));
    response.set_content_provider(body->size(), type.c_str(),
                                  [all = std::move(*body), sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    if (offset >= sent) return false;
                                    sink.write(all.data() + offset, sent - offset);
                                    return true;
                                  });
  });

  port_ = options_.port == 0 ? server->bind_to_any_port(options_.host) : (server->bind_to_port(options_.host, options_.port) ? options_.port : -1);
  if (port_ <= 0) {
    port_ = 0;
    return "the content host could not serve on " + options_.host + ":" + std::to_string(options_.port);
  }
  server_ = std::move(server);
  thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
  for (int waited = 0; !server_->is_running() && waited < 5000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!server_->is_running()) {
    stop();
    return "the content host did not start listening";
  }
  return {};
}

void ContentHost::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  stopping_.notify_all();
  if (!server_) return;
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

ContentHost::Control ContentHost::take(const std::string& path) {
  std::unique_lock lock(mutex_);
  if (auto count = counts_.find(path); count != counts_.end()) {
    ++count->second;
  } else if (counts_.size() < kMaxCountedPaths) {
    counts_.emplace(path, 1);
  }
  auto found = controls_.find(path);
  Control control = found == controls_.end() ? Control{} : found->second;
  if (control.hold.count() > 0) stopping_.wait_for(lock, control.hold, [this] { return stopped_; });
  return control;
}

void ContentHost::holdReply(const std::string& path, std::chrono::milliseconds duration) {
  std::lock_guard lock(mutex_);
  controls_[path].hold = duration;
}

void ContentHost::failPath(const std::string& path, int status) {
  std::lock_guard lock(mutex_);
  controls_[path].failStatus = status;
}

void ContentHost::cutShort(const std::string& path, std::size_t bytes) {
  std::lock_guard lock(mutex_);
  controls_[path].cutAfter = bytes;
}

void ContentHost::serveWrongBytes(const std::string& path, std::string bytes) {
  std::lock_guard lock(mutex_);
  controls_[path].wrongBytes = std::move(bytes);
}

void ContentHost::clearControls() {
  std::lock_guard lock(mutex_);
  controls_.clear();
}

std::size_t ContentHost::requestCount(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

std::size_t ContentHost::totalRequests() const {
  std::lock_guard lock(mutex_);
  std::size_t total = 0;
  for (const auto& [path, count] : counts_) total += count;
  return total;
}

}  // namespace devserver
