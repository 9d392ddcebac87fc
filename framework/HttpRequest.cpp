#include "framework/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

#include "engine/Threads.h"

namespace vintor {

// Written by the worker while it runs, read by the main thread only after `finished`,
// which the main thread itself sets in the queue item the worker posts last.
struct HttpRequest::Transfer {
  std::string method, url, body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::atomic<bool> cancelled{false};

  bool finished = false;  // main thread
  std::string error;
  long status = 0;
  HttpHeaders responseHeaders;
  std::string data;
};

namespace {

std::string trimmed(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

size_t onBody(char* bytes, size_t size, size_t count, void* user) {
  static_cast<HttpRequest::Transfer*>(user)->data.append(bytes, size * count);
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

// Worker thread.
void perform(const std::shared_ptr<HttpRequest::Transfer>& t) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    t->error = "cannot start a transfer";
    return;
  }
  char detail[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  for (auto& [name, value] : t->headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip for large bodies

  curl_easy_setopt(curl, CURLOPT_URL, t->url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 32L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, t.get());
  if (t->method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, t->body.data());
  } else if (t->method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, t->method.c_str());
  }

  CURLcode result = curl_easy_perform(curl);
  if (result == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t->status);
    if (t->status >= 400) t->error = t->responseHeaders["STATUS"];
  } else {
    // Without a whole reply there is no status and no body to read.
    t->status = 0;
    t->data.clear();
    t->responseHeaders.clear();
    t->error = detail[0] ? detail : curl_easy_strerror(result);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
}

const std::string& noText() {
  static const std::string empty;
  return empty;
}

}  // namespace

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

HttpRequest::HttpRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

HttpRequest::~HttpRequest() {
  if (transfer_) transfer_->cancelled.store(true);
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
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    transfer_ = std::make_shared<Transfer>();
    transfer_->method = method_;
    transfer_->url = url_;
    transfer_->body = body_;
    transfer_->headers = headers_;
    engine::threadPool().queue([t = transfer_] {
      if (!t->cancelled.load()) perform(t);
      if (t->cancelled.load()) return;  // nobody waits for it any more
      engine::mainThreadQueue().post([t] { t->finished = true; });
    });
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
