/*
 * Answers the Player calls of the gRPC service by passing each one to the shared PlayerStore.
 * Every override hands a lambda to serveInPool, and that lambda runs Serve, which checks the
 * session token as the method's Access asks, waits while replies are held, calls the store and
 * puts the resulting code into the reply. Registrations and one-time passwords also go through
 * Take, which counts them per caller before the store is asked. The service's own changing state
 * is the two quotas, guarded by quotaMutex_; the rest lives in the store.
 */
#include "devserver/api/PlayerService.h"

#include <optional>
#include <string>

#include "devserver/api/SessionCalls.h"

namespace devserver {

namespace {
// gRPC metadata keys are lower case, so the key must be given that way. The value is a string_ref,
// which need not end in a null, hence the copy by length.
std::optional<std::string> header(const grpc::ServerContextBase& context, const char* key) {
  const auto& metadata = context.client_metadata();
  auto it = metadata.find(key);
  if (it == metadata.end()) return std::nullopt;
  return std::string(it->second.data(), it->second.size());
}

// Refusals for a bad token share this status. They end the call itself, unlike a store error,
// which travels inside a reply whose call succeeded.
const grpc::Status kRefused(grpc::StatusCode::UNAUTHENTICATED, "session token refused");
}  // namespace

// What Serve learned about who is calling. The token can be set while the session is empty, as for
// a retired token; both stay empty under Access::None, where the header is not looked at.
struct PlayerService::Caller {
  std::string token;
  std::optional<PlayerSession> session;
};

// The common path of every call: record, check the token, wait, handle, fill the status. The
// handler runs at most once and before Serve returns, so handlers may capture the caller's locals
// by reference. Under Access::Session it runs only with a session set, which is why those handlers
// dereference it unchecked.
template <class Reply, class Handle>
grpc::Status PlayerService::Serve(Context* context, const char* method, Access access, Reply* reply, Handle handle) {
  std::optional<std::string> authorization = header(*context, "authorization");
  if (store_->LogsCalls()) store_->Record(seenCall(*context, method));

  Caller caller;
  if (access != Access::None) {
    constexpr std::string_view kBearer = "Bearer ";
    // A header of another form, say one starting with "Basic ", leaves the token empty. It still
    // counts as presented, so under Access::Optional it is refused and not treated as a call
    // without a token.
    if (authorization && authorization->starts_with(kBearer)) caller.token = authorization->substr(kBearer.size());
    caller.session = store_->SessionOf(caller.token);
    bool presented = authorization.has_value();
    // Looked up after the session on purpose. Each lookup takes the store's lock by itself, and
    // the store moves a token from active to retired in one step, so a token retired between the
    // two is still found once; in the other order it could be missed by both.
    bool retired = store_->RetiredReason(caller.token).has_value();
    switch (access) {
      case Access::Optional:
        if (presented && !caller.session) return kRefused;
        break;
      case Access::Validate:
        // A retired token gets through so that the store can answer with the reason it ended. One
        // that is neither active nor retired is refused here.
        if (!caller.session && !retired) return kRefused;
        break;
      default:
        if (!caller.session) return kRefused;
        break;
    }
  }

  // The token check comes first, so a refused call is answered even while replies are held. A
  // caller that cancels during the wait never reaches the handler, and the store stays unchanged.
  if (!store_->WaitWhileHeld([context] { return context->IsCancelled(); }))
    return grpc::Status(grpc::StatusCode::CANCELLED, "the caller gave up");
  Answer answer = handle(caller);
  // An Answer carries either a refusal, which fails the call with a gRPC status and leaves the
  // reply unused, or an error code, which goes into the reply of a call that ends OK.
  if (!answer.refusal.ok()) return answer.refusal;
  setStatus(*reply, answer.code);
  if (store_->OmitsStatus()) reply->clear_status();
  return grpc::Status::OK;
}

// Counts by player when there is a session, else by connection, so two players on one connection
// have separate quotas once they are signed in. One mutex covers both quota tables, and the name
// is worked out before it is taken.
bool PlayerService::Take(CallerQuota& quota, const Context& context, const Caller& caller) {
  const std::string who =
      quotaCallerOf(caller.session ? std::optional(caller.session->playerId) : std::nullopt, context.peer());
  std::lock_guard lock(quotaMutex_);
  return quota.Take(who, CallerQuota::Clock::now());
}

grpc::ServerUnaryReactor* PlayerService::ValidateUsername(Context* c, const api::ValidateUsernameRequest* request,
                                                          api::ValidateUsernameReply* reply) {
  // The outer lambda copies the pointers, so it does not depend on this method's parameters still
  // being there; the inner one is called within Serve and captures by reference.
  return serveInPool(c, [=, this]() -> grpc::Status {
    // A registering device checks its name before it has a session.
    return Serve(c, "ValidateUsername", Access::Optional, reply, [&](const Caller& caller) {
      return store_->ValidateUsername(caller.session ? caller.session->playerId : std::string(), *request);
    });
  });
}

grpc::ServerUnaryReactor* PlayerService::RegisterProfile(Context* c, const api::ProfileRegistrationRequest* request,
                                                         api::ProfileRegistrationReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "RegisterProfile", Access::Optional, reply, [&](const Caller& caller) -> Answer {
      // Taken before the store is asked, so a registration the store then turns down, for a taken
      // name say, has used up one of the caller's turns as well.
      if (!Take(registrations_, *c, caller))
        return tableFull("a caller registers at most " + std::to_string(kRegistrationsPerCaller) + " times an hour");
      return store_->RegisterProfile(caller.session, *request, *reply);
    });
  });
}

grpc::ServerUnaryReactor* PlayerService::RestoreProfile(Context* c, const api::ProfileRestoreRequest* request,
                                                        api::ProfileRestoreReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "RestoreProfile", Access::Optional, reply,
                 [&](const Caller&) { return store_->RestoreProfile(*request, *reply); });
  });
}

grpc::ServerUnaryReactor* PlayerService::GetOtp(Context* c, const api::OtpRequest* request, api::OtpReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    // The explicit result type lets the quota's refusal and the store's plain error code leave
    // through the same Answer.
    return Serve(c, "GetOtp", Access::Optional, reply, [&](const Caller& caller) -> Answer {
      if (!Take(passwords_, *c, caller))
        return tableFull("a caller asks for at most " + std::to_string(kPasswordsPerCaller) +
                         " passwords in ten minutes");
      return store_->GetOtp(*request, *reply);
    });
  });
}

grpc::ServerUnaryReactor* PlayerService::RegisterForGame(Context* c, const api::GameRegistrationRequest* request,
                                                         api::GameRegistrationReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    // The session is passed on because the store compares its player with the one the request
    // names; a valid token alone does not allow writing to another player's record.
    return Serve(c, "RegisterForGame", Access::Session, reply,
                 [&](const Caller& caller) { return store_->RegisterForGame(*caller.session, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* PlayerService::CreateSession(Context* c, const api::CreateSessionRequest* request,
                                                       api::CreateSessionReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    // The token is not read at all here: a player whose old token no longer works must still be
    // able to get a new one. The store decides by player and device instead.
    return Serve(c, "CreateSession", Access::None, reply,
                 [&](const Caller&) { return store_->CreateSession(*request, *reply); });
  });
}

grpc::ServerUnaryReactor* PlayerService::ValidateSession(Context* c, const api::ValidateSessionRequest* request,
                                                         api::ValidateSessionReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    // Passes the token and not the session, since a retired token has no session left.
    return Serve(c, "ValidateSession", Access::Validate, reply,
                 [&](const Caller& caller) { return store_->ValidateSession(caller.token, *request); });
  });
}

grpc::ServerUnaryReactor* PlayerService::GetPlayer(Context* c, const api::GetPlayerRequest* request,
                                                   api::GetPlayerReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "GetPlayer", Access::Session, reply,
                 [&](const Caller& caller) { return store_->GetPlayer(*caller.session, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* PlayerService::UpdatePlayer(Context* c, const api::UpdatePlayerRequest* request,
                                                      api::UpdatePlayerReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "UpdatePlayer", Access::Session, reply,
                 [&](const Caller& caller) { return store_->UpdatePlayer(*caller.session, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* PlayerService::GetPlayerForGame(Context* c, const api::GetPlayerForGameRequest* request,
                                                          api::GetPlayerForGameReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    // Reads the record of whichever player the request names, so a session is required but its
    // player does not matter.
    return Serve(c, "GetPlayerForGame", Access::Session, reply,
                 [&](const Caller&) { return store_->GetPlayerForGame(*request, *reply); });
  });
}

grpc::ServerUnaryReactor* PlayerService::UpdatePlayerForGame(Context* c, const api::UpdatePlayerForGameRequest* request,
                                                             api::UpdatePlayerForGameReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "UpdatePlayerForGame", Access::Session, reply,
                 [&](const Caller& caller) { return store_->UpdatePlayerForGame(*caller.session, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* PlayerService::SearchPlayers(Context* c, const api::SearchPlayersRequest* request,
                                                       api::SearchPlayersReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "SearchPlayers", Access::Session, reply,
                 [&](const Caller& caller) { return store_->SearchPlayers(*caller.session, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* PlayerService::GenerateReferalCode(Context* c, const api::ReferalCodeRequest* request,
                                                             api::ReferalCodeReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "GenerateReferalCode", Access::Session, reply,
                 [&](const Caller& caller) { return store_->GenerateReferalCode(*caller.session, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* PlayerService::ConsumeReferalCode(Context* c, const api::ConsumeCodeRequest* request,
                                                            api::ConsumeCodeReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "ConsumeReferalCode", Access::Session, reply,
                 [&](const Caller& caller) { return store_->ConsumeReferalCode(*caller.session, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* PlayerService::GetClientManagedPlayer(Context* c,
                                                                const api::GetClientManagedPlayerRequest* request,
                                                                api::GetClientManagedPlayerReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "GetClientManagedPlayer", Access::Session, reply, [&](const Caller& caller) {
      return store_->GetClientManagedPlayer(*caller.session, *request, *reply);
    });
  });
}

grpc::ServerUnaryReactor* PlayerService::UpdateClientManagedPlayer(Context* c,
                                                                   const api::UpdateClientManagedPlayerRequest* request,
                                                                   api::UpdateClientManagedPlayerReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "UpdateClientManagedPlayer", Access::Session, reply,
                 [&](const Caller& caller) { return store_->UpdateClientManagedPlayer(*caller.session, *request); });
  });
}

grpc::ServerUnaryReactor* PlayerService::DescribePlayers(Context* c, const api::DescribePlayersRequest* request,
                                                         api::DescribePlayersReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "DescribePlayers", Access::Session, reply,
                 [&](const Caller&) { return store_->DescribePlayers(*request, *reply); });
  });
}

grpc::ServerUnaryReactor* PlayerService::SyncContacts(Context* c, const api::SyncContactsRequest* request,
                                                      api::SyncContactsReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "SyncContacts", Access::Session, reply,
                 [&](const Caller& caller) { return store_->SyncContacts(*caller.session, *request); });
  });
}

}  // namespace devserver
