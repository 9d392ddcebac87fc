#pragma once
// How the stand-in's services other than Player serve a call: the caller is the player of
// the session its "authorization: Bearer <token>" names, looked up in the Player service's
// store; the handler returns the reply's code, and every reply's Status carries it with the
// server time, and a name refusal its message (refusalText).
//
// A call that presents a token the store does not honour is refused with UNAUTHENTICATED,
// as is a call without one where a session is required. The handlers never trust a player
// id from the request over the session's.
//
//   return serveCall(*players_, context, SessionRule::Required, reply,
//                    [&](const std::string* caller) { return store_->Block(*caller, *request); });
//
// Any thread.
#include <grpcpp/server_context.h>
#include <grpcpp/support/status.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "backend/proto/Protos/error.pb.h"
#include "devserver/ServerClock.h"
#include "devserver/api/Answer.h"
#include "devserver/api/PlayerStore.h"

namespace devserver {

enum class SessionRule {
  Optional,  // served without a token too (the first config sync runs before any session)
  Required,
};

// The stand-in's time (ServerClock.h): the system's, or a test's.
inline int64_t serverUnixSeconds() { return ServerClock::unixSeconds(); }

// What a name refusal says, so that the app can tell the player; other refusals say nothing
// beyond their code, whose text the app has of its own.
inline std::string refusalText(api::ErrorCode code) {
  switch (code) {
    case api::PLAYER_VALDATEUSERNAME_NONUNIQUE_NAME:
    case api::PLAYER_REGISTERPROFILE_NONUNIQUE_NAME:
    case api::PLAYER_UPDATEPLAYER_NONUNIQUE_NAME:
      return "the user name is taken";
    case api::PLAYER_VALDATEUSERNAME_INVALID_NAME:
    case api::PLAYER_REGISTERPROFILE_INVALID_NAME:
    case api::PLAYER_UPDATEPLAYER_INVALID_NAME:
      return "the user name or display name is not allowed";
    default:
      return {};
  }
}

// The reply's Status for the handler's code.
template <class Reply>
void setStatus(Reply& reply, api::ErrorCode code) {
  reply.mutable_status()->set_code(code);
  if (std::string text = refusalText(code); !text.empty()) reply.mutable_status()->set_message(text);
  reply.mutable_status()->set_servertime(serverUnixSeconds());
}

// The player of the call's session; none without a token. False when a token was
// presented that is no session's.
inline bool callerOf(const PlayerStore& players, const grpc::ServerContextBase& context,
                     std::optional<std::string>& player) {
  const auto& metadata = context.client_metadata();
  auto it = metadata.find("authorization");
  if (it == metadata.end()) return true;
  constexpr std::string_view kBearer = "Bearer ";
  std::string_view value(it->second.data(), it->second.size());
  if (!value.starts_with(kBearer)) return false;
  std::optional<PlayerSession> session = players.SessionOf(std::string(value.substr(kBearer.size())));
  if (!session) return false;
  player = session->playerId;
  return true;
}

// `handle(const std::string* caller)` gets the session's player (null when none is
// required and none came) and returns the reply's code or a refusal.
template <class Reply, class Handle>
grpc::Status serveCall(const PlayerStore& players, grpc::ServerContextBase* context, SessionRule rule, Reply* reply,
                       Handle handle) {
  std::optional<std::string> caller;
  if (!callerOf(players, *context, caller) || (rule == SessionRule::Required && !caller))
    return grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "session token refused");
  Answer answer = handle(caller ? &*caller : nullptr);
  if (!answer.refusal.ok()) return answer.refusal;
  setStatus(*reply, answer.code);
  return grpc::Status::OK;
}

// The common case: a session is required and `handle(const std::string& caller)` acts as
// its player.
template <class Reply, class Handle>
grpc::Status serveAsCaller(const PlayerStore& players, grpc::ServerContextBase* context, Reply* reply, Handle handle) {
  return serveCall(players, context, SessionRule::Required, reply,
                   [&](const std::string* caller) { return handle(*caller); });
}

// A test control a service may offer: its replies go out without their Status.
class StatusOmission {
 public:
  void OmitStatus(bool omit) { omit_ = omit; }
  bool OmitsStatus() const { return omit_; }

 private:
  std::atomic<bool> omit_{false};
};

// serveAsCaller, with the Status left out while the service's control says so.
template <class Reply, class Handle>
grpc::Status serveAsCaller(const PlayerStore& players, const StatusOmission& control, grpc::ServerContextBase* context,
                           Reply* reply, Handle handle) {
  grpc::Status status = serveAsCaller(players, context, reply, std::move(handle));
  if (control.OmitsStatus()) reply->clear_status();
  return status;
}

// What the server saw of the call's headers.
inline SeenCall seenCall(const grpc::ServerContextBase& context, std::string method) {
  auto value = [&](const char* key) -> std::optional<std::string> {
    auto it = context.client_metadata().find(key);
    if (it == context.client_metadata().end()) return std::nullopt;
    return std::string(it->second.data(), it->second.size());
  };
  return SeenCall{std::move(method), value("authorization"), value("clienttime")};
}

}  // namespace devserver
