#pragma once
// The stand-in's Player service, over the in-memory PlayerStore.
//
// Every call but CreateSession is checked for its session token ("authorization:
// Bearer <token>"): a token the store does not know, or no longer honours, is refused with
// UNAUTHENTICATED. The three calls by which a player without a session gets one (GetOtp,
// RegisterProfile, RestoreProfile), and the user-name check a registration makes first
// (ValidateUsername), may come without a token, but a token they carry must be good. ValidateSession answers a retired token with why it ended (10701, 10703).
// Every reply's Status carries the server time.
//
// One caller can't fill the store's tables for everyone: a caller (the session's player,
// else the connection the call came on) asks for at most kPasswordsPerCaller passwords in
// kPasswordWindow and makes at most kRegistrationsPerCaller registrations in
// kRegistrationWindow; beyond that it is refused with RESOURCE_EXHAUSTED.
//
//   auto service = std::make_unique<PlayerService>();
//   std::shared_ptr<PlayerStore> controls = service->store();   // tests play the server
//   server.addService(std::move(service));
//
// Runs on gRPC's threads; the store locks.
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "backend/proto/Protos/player.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/api/CallerQuota.h"
#include "devserver/api/PlayerStore.h"

namespace devserver {

class PlayerService final : public api::Player::CallbackService {
 public:
  static constexpr size_t kPasswordsPerCaller = 100;
  static constexpr std::chrono::minutes kPasswordWindow{10};
  static constexpr size_t kRegistrationsPerCaller = 200;
  static constexpr std::chrono::hours kRegistrationWindow{1};

  PlayerService() : store_(std::make_shared<PlayerStore>()) {}
  const std::shared_ptr<PlayerStore>& store() const { return store_; }

  using Context = grpc::CallbackServerContext;
  grpc::ServerUnaryReactor* ValidateUsername(Context*, const api::ValidateUsernameRequest*,
                                             api::ValidateUsernameReply*) override;
  grpc::ServerUnaryReactor* RegisterProfile(Context*, const api::ProfileRegistrationRequest*,
                                            api::ProfileRegistrationReply*) override;
  grpc::ServerUnaryReactor* RestoreProfile(Context*, const api::ProfileRestoreRequest*,
                                           api::ProfileRestoreReply*) override;
  grpc::ServerUnaryReactor* GetOtp(Context*, const api::OtpRequest*, api::OtpReply*) override;
  grpc::ServerUnaryReactor* RegisterForGame(Context*, const api::GameRegistrationRequest*,
                                            api::GameRegistrationReply*) override;
  grpc::ServerUnaryReactor* CreateSession(Context*, const api::CreateSessionRequest*,
                                          api::CreateSessionReply*) override;
  grpc::ServerUnaryReactor* ValidateSession(Context*, const api::ValidateSessionRequest*,
                                            api::ValidateSessionReply*) override;
  grpc::ServerUnaryReactor* GetPlayer(Context*, const api::GetPlayerRequest*, api::GetPlayerReply*) override;
  grpc::ServerUnaryReactor* UpdatePlayer(Context*, const api::UpdatePlayerRequest*, api::UpdatePlayerReply*) override;
  grpc::ServerUnaryReactor* GetPlayerForGame(Context*, const api::GetPlayerForGameRequest*,
                                             api::GetPlayerForGameReply*) override;
  grpc::ServerUnaryReactor* UpdatePlayerForGame(Context*, const api::UpdatePlayerForGameRequest*,
                                                api::UpdatePlayerForGameReply*) override;
  grpc::ServerUnaryReactor* SearchPlayers(Context*, const api::SearchPlayersRequest*,
                                          api::SearchPlayersReply*) override;
  grpc::ServerUnaryReactor* GenerateReferalCode(Context*, const api::ReferalCodeRequest*,
                                                api::ReferalCodeReply*) override;
  grpc::ServerUnaryReactor* ConsumeReferalCode(Context*, const api::ConsumeCodeRequest*,
                                               api::ConsumeCodeReply*) override;
  grpc::ServerUnaryReactor* GetClientManagedPlayer(Context*, const api::GetClientManagedPlayerRequest*,
                                                   api::GetClientManagedPlayerReply*) override;
  grpc::ServerUnaryReactor* UpdateClientManagedPlayer(Context*, const api::UpdateClientManagedPlayerRequest*,
                                                      api::UpdateClientManagedPlayerReply*) override;
  grpc::ServerUnaryReactor* DescribePlayers(Context*, const api::DescribePlayersRequest*,
                                            api::DescribePlayersReply*) override;
  grpc::ServerUnaryReactor* SyncContacts(Context*, const api::SyncContactsRequest*, api::SyncContactsReply*) override;

 private:
  enum class Access { None, Optional, Session, Validate };
  struct Caller;
  template <class Reply, class Handle>
  grpc::Status Serve(Context* context, const char* method, Access access, Reply* reply, Handle handle);

  // False when the call's caller has used its quota.
  bool Take(CallerQuota& quota, const Context& context, const Caller& caller);

  std::shared_ptr<PlayerStore> store_;
  std::mutex quotaMutex_;
  CallerQuota passwords_{kPasswordsPerCaller, kPasswordWindow};
  CallerQuota registrations_{kRegistrationsPerCaller, kRegistrationWindow};
};

}  // namespace devserver
