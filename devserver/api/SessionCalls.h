#pragma once
// How the stand-in's services other than Player serve a call: the caller is the player of
// the session its "authorization: Bearer <token>" names, looked up in the Player service's
// store; the handler returns the reply's code, and every reply's Status carries it with the
// server time.
//
// A call that presents a token the store does not honour is refused with UNAUTHENTICATED,
// as is a call without one where a session is required. The handlers never trust a player
// id from the request over the session's. The store's test controls hold for these calls
// too: while replies are held they wait, and while Status is omitted it is left out.
//
//   return serveCall(*players_, context, SessionRule::Required, reply,
//                    [&](const std::string* caller) { return store_->Block(*caller, *request); });
//
// Any thread.
#include <grpcpp/server_context.h>
#include <grpcpp/support/status.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "backend/proto/Protos/error.pb.h"
#include "devserver/api/PlayerStore.h"

namespace devserver {

enum class SessionRule {
  Optional,  // served without a token too (the first config sync runs before any session)
  Required,
};

inline int64_t serverUnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The player of the call's session; none without a token. False when a token was
// presented that is no session's.
inline bool callerOf(const PlayerStore& players, const grpc::ServerContext& context,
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
// required and none came) and returns the reply's code.
template <class Reply, class Handle>
grpc::Status serveCall(PlayerStore& players, grpc::ServerContext* context, SessionRule rule, Reply* reply,
                       Handle handle) {
  std::optional<std::string> caller;
  if (!callerOf(players, *context, caller) || (rule == SessionRule::Required && !caller))
    return grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "session token refused");
  if (!players.WaitWhileHeld([context] { return context->IsCancelled(); }))
    return grpc::Status(grpc::StatusCode::CANCELLED, "the caller gave up");
  api::ErrorCode code = handle(caller ? &*caller : nullptr);
  reply->mutable_status()->set_code(code);
  reply->mutable_status()->set_servertime(serverUnixSeconds());
  if (players.OmitsStatus()) reply->clear_status();
  return grpc::Status::OK;
}

}  // namespace devserver
