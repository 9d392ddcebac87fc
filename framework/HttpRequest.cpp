#include "framework/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>

#include "engine/NetworkActivity.h"
#include "engine/Threads.h"

namespace vintor {

// Filled by the network thread while it runs, read by the main thread only after `finished`,
// which the main thread itself sets in the queue item the network thread posts last.
struct HttpRequest::Transfer {
  std::string method, url, body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::size_t maxBodyBytes = 0;
  std::atomic<bool> cancelled{false};
  // Counted in flight (NetworkActivity.h) from start until its end is posted or it is
  // cancelled, whichever comes first.
  std::atomic<bool> inFlight{false};
  void settle() {
    if (inFlight.exchange(false)) engine::NetworkActivity::unaryPosted();
  }

  bool finished = false;  // main thread
  std::string error;
  long status = 0;
  HttpHeaders responseHeaders;
  std::string data;

  // The network thread's own.
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char detail[CURL_ERROR_SIZE] = {};
  bool bodyTooLarge = false;
};

namespace {

std::mutex settingsMutex;
HttpSettings settings;

std::string trimmed(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

size_t onBody(char* bytes, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<HttpRequest::Transfer*>(user);
  if (size * count > transfer->maxBodyBytes - transfer->data.size()) {
    transfer->bodyTooLarge = true;
    return 0;  // ends the transfer
  }
  transfer->data.append(bytes, size * count);
  return size * count;
}

size_t onHeader(char* bytes, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<HttpRequest::Transfer*>(user);
  std::string_view line(bytes, size * count);
  if (line.starts_with("HTTP/")) {
    // A new reply (after a redirect or an interim 100): only the last one's headers count.
    transfer->responseHeaders.clear();
    transfer->responseHeaders["STATUS"] = trimmed(line);
    return size * count;
  }
  std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return size * count;
  std::string name = trimmed(line.substr(0, colon));
  std::string value = trimmed(line.substr(colon + 1));
  auto [it, fresh] = transfer->responseHeaders.try_emplace(name, value);
  if (!fresh) it->second += ", " + value;
  return size * count;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<HttpRequest::Transfer*>(user)->cancelled.load() ? 1 : 0;
}

bool isHttps(const std::string& url) {
  return url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://", [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// Network thread. False when no transfer could be made.
bool prepare(HttpRequest::Transfer& t, const HttpSettings& with) {
  t.easy = curl_easy_init();
  if (!t.easy) return false;
  CURL* curl = t.easy;
  for (auto& [name, value] : t.headers) t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
  t.headerList = curl_slist_append(t.headerList, "Expect:");  // no 100-continue round trip for large bodies

  curl_easy_setopt(curl, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect never lowers the scheme: what was asked for over TLS is not fetched in the clear.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, isHttps(t.url) ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 32L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Each transfer closes its connection when it ends: an idle one kept open by the shared
  // multi handle would hold a server's worker for its whole keep-alive time.
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
  // A transfer dropped while its host name is still being looked up would otherwise make the
  // network thread wait for the lookup (seconds, when a reply is lost), and every other
  // transfer of the process with it: the lookup is left to end on its own thread.
  curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
#endif
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, with.connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, with.lowSpeedBytesPerSecond);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, with.lowSpeedSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, with.maxTransferSeconds);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBodyBytes));
  if (!with.caCertPem.empty()) {
    curl_blob authority{const_cast<char*>(with.caCertPem.data()), with.caCertPem.size(), CURL_BLOB_COPY};
    curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &authority);
  }
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, t.detail);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, t.headerList);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  if (t.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, t.body.data());
  } else if (t.method == "HEAD") {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);  // a HEAD reply has no body to wait for
  } else if (t.method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, t.method.c_str());
  }
  return true;
}

// Network thread: the outcome of a transfer that libcurl reports done.
void conclude(HttpRequest::Transfer& t, CURLcode result) {
  if (result == CURLE_OK) {
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
    if (t.status >= 400) t.error = t.responseHeaders["STATUS"];
    return;
  }
  // Without a whole reply there is no status and no body to read.
  t.status = 0;
  t.data.clear();
  t.responseHeaders.clear();
  if (t.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    t.error = "the reply's body is larger than the " + std::to_string(t.maxBodyBytes) + " bytes expected";
  } else if (result == CURLE_UNSUPPORTED_PROTOCOL && isHttps(t.url)) {
    t.error = "a redirect from https to another scheme was refused";
  } else {
    t.error = t.detail[0] ? t.detail : curl_easy_strerror(result);
  }
}

void release(HttpRequest::Transfer& t) {
  if (t.easy) curl_easy_cleanup(t.easy);
  curl_slist_free_all(t.headerList);
  t.easy = nullptr;
  t.headerList = nullptr;
}

// The network thread: every transfer of the process, on one libcurl multi handle.
class Network {
 public:
  Network() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    engine::mainThreadQueue();  // made first, so it outlives this thread's last post
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { run(); });
  }
  ~Network() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    for (auto& t : active_) {
      curl_multi_remove_handle(multi_, t->easy);
      release(*t);
    }
    curl_multi_cleanup(multi_);
  }

  // Any thread.
  void start(std::shared_ptr<HttpRequest::Transfer> transfer) {
    transfer->inFlight = true;
    engine::NetworkActivity::unaryStarted();
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_);
  }
  void wake() { curl_multi_wakeup(multi_); }

 private:
  void run() {
    for (;;) {
      std::vector<std::shared_ptr<HttpRequest::Transfer>> fresh;
      {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        fresh.swap(incoming_);
      }
      const HttpSettings with = fresh.empty() ? HttpSettings{} : HttpSettingsInUse();
      for (auto& t : fresh) {
        if (t->cancelled.load()) continue;
        if (!prepare(*t, with) || curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
          release(*t);
          t->error = "cannot start a transfer";
          post(t);
          continue;
        }
        active_.push_back(std::move(t));
      }
      dropCancelled();
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        finish(message->easy_handle, message->data.result);
      }
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  void finish(CURL* easy, CURLcode result) {
    auto it = std::find_if(active_.begin(), active_.end(), [easy](const auto& t) { return t->easy == easy; });
    if (it == active_.end()) return;
    std::shared_ptr<HttpRequest::Transfer> t = std::move(*it);
    active_.erase(it);
    conclude(*t, result);
    curl_multi_remove_handle(multi_, t->easy);
    release(*t);
    if (!t->cancelled.load()) post(t);
  }

  // A cancelled transfer is nobody's any more: it ends here, silently.
  void dropCancelled() {
    std::erase_if(active_, [this](const std::shared_ptr<HttpRequest::Transfer>& t) {
      if (!t->cancelled.load()) return false;
      curl_multi_remove_handle(multi_, t->easy);
      release(*t);
      return true;
    });
  }

  static void post(const std::shared_ptr<HttpRequest::Transfer>& t) {
    engine::mainThreadQueue().post([t] { t->finished = true; });
    t->settle();
  }

  CURLM* multi_ = nullptr;
  std::mutex mutex_;
  std::vector<std::shared_ptr<HttpRequest::Transfer>> incoming_;
  bool stopping_ = false;
  std::vector<std::shared_ptr<HttpRequest::Transfer>> active_;  // the network thread's
  std::thread thread_;
};

Network& network() {
  static Network held;
  return held;
}

const std::string& noText() {
  static const std::string empty;
  return empty;
}

}  // namespace

void ConfigureHttp(HttpSettings with) {
  std::lock_guard lock(settingsMutex);
  settings = std::move(with);
}

HttpSettings HttpSettingsInUse() {
  std::lock_guard lock(settingsMutex);
  return settings;
}

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

HttpRequest::HttpRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

HttpRequest::~HttpRequest() {
  if (!transfer_ || transfer_->finished) return;
  transfer_->cancelled.store(true);
  transfer_->settle();
  network().wake();
}

void HttpRequest::setRequestHeader(std::string name, std::string value) {
  for (auto& [existing, old] : headers_)
    if (!CaseInsensitiveLess()(existing, name) && !CaseInsensitiveLess()(name, existing)) {
      old = std::move(value);
      return;
    }
  headers_.emplace_back(std::move(name), std::move(value));
}

engine::Wait HttpRequest::send(std::function<bool()> giveUpWhen) {
  if (!transfer_) {
    transfer_ = std::make_shared<Transfer>();
    transfer_->method = method_;
    transfer_->url = url_;
    transfer_->body = body_;
    transfer_->headers = headers_;
    transfer_->maxBodyBytes = maxBodyBytes_ > 0 ? maxBodyBytes_ : HttpSettingsInUse().maxBodyBytes;
    network().start(transfer_);
  }
  if (giveUpWhen)
    return engine::waitUntil([t = transfer_, giveUpWhen = std::move(giveUpWhen)] { return t->finished || giveUpWhen(); });
  return engine::waitUntil([t = transfer_] { return t->finished; });
}

bool HttpRequest::isDone() const { return transfer_ && transfer_->finished; }

bool HttpRequest::succeeded() const {
  return isDone() && transfer_->error.empty() && transfer_->status >= 200 && transfer_->status < 300;
}

const std::string& HttpRequest::error() const { return isDone() ? transfer_->error : noText(); }
long HttpRequest::responseCode() const { return isDone() ? transfer_->status : 0; }

const HttpHeaders& HttpRequest::responseHeaders() const {
  static const HttpHeaders none;
  return isDone() ? transfer_->responseHeaders : none;
}

std::string HttpRequest::responseHeader(std::string_view name) const {
  const HttpHeaders& headers = responseHeaders();
  auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

const std::string& HttpRequest::data() const { return isDone() ? transfer_->data : noText(); }

}  // namespace vintor
