#include "devserver/ContentHost.h"
#include "engine/SourceTree.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <vector>
#include <sstream>
#include <system_error>


namespace devserver {

namespace fs = std::filesystem;

namespace {

std::string hexOf(const unsigned char* digest, unsigned int length) {
  static const char* hex = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    text += hex[digest[i] >> 4];
    text += hex[digest[i] & 15];
  }
  return text;
}

std::string md5Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  return hexOf(digest, length);
}

// The file's digest read a block at a time, so a large file never sits in memory whole.
std::optional<std::string> md5HexOfFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return std::nullopt;
  std::vector<char> block(ContentHost::kStreamBlockBytes);
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
    EVP_DigestUpdate(context.get(), block.data(), static_cast<size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(context.get(), digest, &length);
  return hexOf(digest, length);
}

// The byte ranges a request asks for, as first and last offsets inside a file of `size`
// bytes; none when one cannot be met, when they overlap or when there are more than a
// handful (a reply to overlapping ranges can be many times the file).
std::optional<std::vector<std::pair<size_t, size_t>>> satisfiableRanges(const httplib::Ranges& asked, size_t size) {
  if (asked.size() > ContentHost::kMaxRanges) return std::nullopt;
  std::vector<std::pair<size_t, size_t>> ranges;
  for (auto [first, last] : asked) {
    if (first < 0) {  // "-N": the last N bytes
      if (last <= 0 || size == 0) return std::nullopt;
      ranges.emplace_back(size - std::min(size, static_cast<size_t>(last)), size - 1);
      continue;
    }
    if (static_cast<size_t>(first) >= size || (last >= 0 && last < first)) return std::nullopt;
    ranges.emplace_back(first, last < 0 ? size - 1 : std::min(size - 1, static_cast<size_t>(last)));
  }
  std::vector<std::pair<size_t, size_t>> sorted = ranges;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i].first <= sorted[i - 1].second) return std::nullopt;
  return ranges;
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

// An answer other than the file. Its text goes only to a request without ranges: the server
// would cut the text into each range asked for.
void answer(const httplib::Request& request, httplib::Response& response, int status, const std::string& text) {
  response.status = status;
  if (request.ranges.empty()) response.set_content(text, "text/plain");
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

fs::path shippedContentFolder() { return engine::sourceRoot() / "devserver/content"; }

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

  // A GET or HEAD carries no body; any other method's is capped (413).
  server->set_payload_max_length(kMaxRequestBodyBytes);
  server->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    // Refused before the server reads a byte of the body, and the connection closed, so
    // the unread body is never taken for the next request.
    auto refuse = [&](int status, const char* why) {
      response.status = status;
      response.set_header("Connection", "close");
      response.set_content(why, "text/plain");
      return httplib::Server::HandlerResponse::Handled;
    };
    const bool chunked = request.has_header("Transfer-Encoding");
    const std::string length = request.get_header_value("Content-Length");
    const bool hasBody = chunked || (!length.empty() && length != "0");
    if (hasBody && (request.method == "GET" || request.method == "HEAD"))
      return refuse(400, "a GET or HEAD request carries no body");
    size_t bytes = 0;
    const bool readable = std::from_chars(length.data(), length.data() + length.size(), bytes).ptr == length.data() + length.size();
    if (chunked || (hasBody && (!readable || bytes > kMaxRequestBodyBytes)))
      return refuse(413, "a request body is at most 64 KiB, with its length given");
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server->set_read_timeout(kReadTimeout);
  server->set_write_timeout(kReadTimeout);
  server->set_keep_alive_max_count(kKeepAliveRequests);
  server->set_keep_alive_timeout(kKeepAliveIdle.count());
  server->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };

  server->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    Control control = take(request.path);
    if (control.failStatus) return answer(request, response, control.failStatus, "failed by the test");
    std::optional<fs::path> file = resolveContentPath(options_.root, request.path);
    std::optional<Served> served = file ? serve(*file, control) : std::nullopt;
    if (!served) return answer(request, response, 404, "not found");
    response.set_header("ETag", served->etag);
    if (request.has_header("If-None-Match") && namesTag(request.get_header_value("If-None-Match"), served->etag)) {
      response.status = 304;
      return;
    }
    if (!request.ranges.empty() && !satisfiableRanges(request.ranges, served->size)) {
      response.set_header("Content-Range", "bytes */" + std::to_string(served->size));
      return answer(request, response, 416, "");
    }
    const std::string type = contentType(*file);
    if (control.wrongBytes) {
      response.set_content(*control.wrongBytes, type.c_str());
      return;
    }
    // The whole length is promised; a cut-short path sends only part of it and the client
    // sees a broken body.
    const size_t sent = control.cutAfter ? std::min(*control.cutAfter, served->size) : served->size;
    auto in = std::make_shared<std::ifstream>(*file, std::ios::binary);
    response.set_content_provider(
        served->size, type.c_str(), [in, sent](size_t offset, size_t length, httplib::DataSink& sink) {
          if (offset >= sent) return false;
          std::vector<char> block(std::min({length, sent - offset, kStreamBlockBytes}));
          in->clear();
          in->seekg(static_cast<std::streamoff>(offset));
          if (!in->read(block.data(), static_cast<std::streamsize>(block.size()))) return false;
          return sink.write(block.data(), block.size());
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

std::optional<ContentHost::Served> ContentHost::serve(const fs::path& file, const Control& control) {
  if (control.wrongBytes) return Served{control.wrongBytes->size(), "\"" + md5Hex(*control.wrongBytes) + "\""};
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  const fs::file_time_type changed = fs::last_write_time(file, error);
  if (error || size > kMaxFileBytes) return std::nullopt;
  {
    std::lock_guard lock(mutex_);
    if (auto known = tags_.find(file); known != tags_.end() && known->second.size == size && known->second.changed == changed)
      return Served{size, known->second.etag};
  }
  std::optional<std::string> digest = md5HexOfFile(file);
  if (!digest) return std::nullopt;
  Served served{size, "\"" + *digest + "\""};
  std::lock_guard lock(mutex_);
  if (tags_.size() >= kMaxCountedPaths && !tags_.count(file)) tags_.clear();
  tags_[file] = Tag{size, changed, served.etag};
  return served;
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
