#pragma once
// A stand-in of the REST backend for the client's tests, on the local HTTP server: it checks
// every POST's signature and content type, decodes its payload, keeps every call's query,
// and answers each path with the replies a test scripts (a plain success otherwise). A path
// can be held, so a test decides when its reply leaves.
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LocalHttpServer.h"
#include "framework/Json.h"
#include "framework/JsonText.h"
#include "framework/UtilHash.h"

namespace vintor::testing {

struct RestCall {
  std::string method, path, contentType, body;
  std::string payloadText;  // the decoded payload's JSON text
  JsonObjectPtr payload;
  std::multimap<std::string, std::string> query;
  bool signatureOk = false;
  std::string query1(const std::string& name) const {
    auto found = query.find(name);
    return found == query.end() ? std::string() : found->second;
  }
};

// The server's handler shares the stand-in's state, so a request that arrives while the
// fixture is being torn down (the stand-in already gone, the server not yet) finds it alive.
class RestStandIn {
 public:
  struct Reply {
    int status = 200;
    std::string body = R"({"error":false,"result":{}})";
  };

  RestStandIn(LocalHttpServer& server, std::string salt) : state_(std::make_shared<State>()) {
    state_->salt = std::move(salt);
    server.on("/.*", [state = state_](const httplib::Request& request, httplib::Response& response) {
      Reply reply = state->take(state->record(request));
      response.status = reply.status;
      response.set_content(reply.body, "application/json");
    });
  }
  ~RestStandIn() { releaseAll(); }
  RestStandIn(const RestStandIn&) = delete;
  RestStandIn& operator=(const RestStandIn&) = delete;

  // Replies in order for the path; the last one stays for every later call.
  void script(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard lock(state_->mutex);
    state_->scripted[path] = std::deque<Reply>(replies.begin(), replies.end());
  }
  void answer(const std::string& path, std::string body, int status = 200) { script(path, {{status, std::move(body)}}); }

  void hold(const std::string& path) {
    std::lock_guard lock(state_->mutex);
    state_->held.insert(path);
  }
  void releaseAll() {
    {
      std::lock_guard lock(state_->mutex);
      state_->held.clear();
    }
    state_->gate.notify_all();
  }

  std::vector<RestCall> calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
  }
  std::vector<RestCall> calls(const std::string& path) const {
    std::vector<RestCall> found;
    for (const RestCall& call : calls())
      if (call.path == path) found.push_back(call);
    return found;
  }
  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    for (const RestCall& call : calls()) out.push_back(call.path);
    return out;
  }

  static std::string FormDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '+') {
        out.push_back(' ');
      } else if (text[i] == '%' && i + 2 < text.size()) {
        out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
        i += 2;
      } else {
        out.push_back(text[i]);
      }
    }
    return out;
  }

 private:
  struct State {
    std::string record(const httplib::Request& request) {
      RestCall call;
      call.method = request.method;
      call.path = request.path;
      call.contentType = request.get_header_value("Content-Type");
      call.body = request.body;
      for (const auto& [name, value] : request.params) call.query.emplace(name, value);
      if (request.method == "POST") {
        if (std::optional<JsonValue> body = TryParseJson(request.body); body && body->object()) {
          JsonObjectPtr signedBody = body->object();
          const JsonValue* key = signedBody->find("key");
          const JsonValue* payload = signedBody->find("payload");
          if (key && payload && key->isString() && payload->isString()) {
            call.signatureOk = key->asString() == Util::SHA1Encode(std::string(payload->asString()) + "&" + salt);
            call.payloadText = FormDecode(std::string(payload->asString()));
            if (std::optional<JsonValue> parsed = TryParseJson(call.payloadText)) call.payload = parsed->object();
          }
        }
      }
      std::unique_lock lock(mutex);
      calls.push_back(call);
      gate.wait(lock, [&] { return !held.contains(call.path); });
      return call.path;
    }

    Reply take(const std::string& path) {
      std::lock_guard lock(mutex);
      auto found = scripted.find(path);
      if (found == scripted.end() || found->second.empty()) return Reply{};
      Reply reply = found->second.front();
      if (found->second.size() > 1) found->second.pop_front();
      return reply;
    }

    std::string salt;
    std::mutex mutex;
    std::condition_variable gate;
    std::vector<RestCall> calls;
    std::map<std::string, std::deque<Reply>> scripted;
    std::set<std::string> held;
  };

  std::shared_ptr<State> state_;
};

}  // namespace vintor::testing
