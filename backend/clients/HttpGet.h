#pragma once
// One plain HTTP(S) GET through libcurl, for the few endpoints that are not the backend
// API. It blocks its thread for at most the time-out, so callers run it off the main
// thread and post the reply back.
//
//   HttpReply reply = HttpGet("http://127.0.0.1:8080/access_token?channel=g1&uid=42", 60'000);
//   if (reply.IsSuccess()) use(reply.body);
//
// Any thread; nothing is shared between calls.
#include <cstdint>
#include <string>
#include <string_view>

namespace quenbrook {

struct HttpReply {
  long status = 0;      // the HTTP status; 0 when no reply came
  std::string body;
  std::string error;    // the transfer's failure, empty when a reply came

  // A reply came, complete, with a 2xx status.
  bool IsSuccess() const { return error.empty() && status >= 200 && status < 300; }
};

// Only http:// and https:// addresses are fetched; redirects are not followed.
HttpReply HttpGet(const std::string& url, int64_t timeoutMs);

// The text with every character but A-Z a-z 0-9 - . _ ~ percent-encoded, for a query value.
std::string UrlEncode(std::string_view text);

}  // namespace quenbrook
